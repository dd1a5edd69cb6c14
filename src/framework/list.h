// The game's lists: ordered, indexable and shared. Where the game hands a
// list to someone who keeps it (an enemy's act list, shared by the enemy
// and its record), both hold the same list, so a change through either
// shows in both. A null List is "no list".
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace halvir {

template <class T>
using List = std::shared_ptr<std::vector<T>>;

template <class T>
List<T> NewList(std::initializer_list<T> entries = {}) {
    return std::make_shared<std::vector<T>>(entries);
}

// The entry at index, or nullptr when the list or the index is not there.
template <class T>
T* list_at(const List<T>& list, double index) {
    if (!list || !(index >= 0) || index >= static_cast<double>(list->size())) return nullptr;
    return &(*list)[static_cast<std::size_t>(index)];
}

// Removes the entry at index; an index that is not there removes nothing.
template <class T>
void list_delete(const List<T>& list, double index) {
    if (list_at(list, index)) list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace halvir

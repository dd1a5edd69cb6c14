/*
 * Keeps sprites in numbered slots that may be empty; lookups by index or name report a gap as a
 * missing sprite.
 */
#include "engine/sprites.h"

namespace engine {

int Sprites::add(Sprite sprite) {
    sprites_.emplace_back(std::move(sprite));
    return size() - 1;
}

void Sprites::set(int index, Sprite sprite) {
    if (index < 0) return;
    // Setting index 5 in a table of 2 leaves slots 2 to 4 empty.
    if (index >= size()) sprites_.resize(static_cast<size_t>(index) + 1);
    sprites_[static_cast<size_t>(index)] = std::move(sprite);
}

const Sprite* Sprites::get(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    const auto& slot = sprites_[static_cast<size_t>(index)];
    return slot ? &*slot : nullptr;
}

int Sprites::find(std::string_view name) const {
    for (int i = 0; i < size(); ++i) {
        // With duplicate names, the lowest index wins.
        if (const Sprite* s = get(i); s && s->name == name) return i;
    }
    return -1;
}

}  // namespace engine

// The small helpers every part of the game leans on: existence, overlap and
// destruction by instance or kind, the sixteen-argument call adapter, the
// frame-counter tests of the scripted waves, list and array helpers, and the
// appenders of the inventory and of an enemy's acts. Depends on the engine's
// world and collision queries and on the global records. Reports no errors:
// a wrong call does nothing or gives its empty answer.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/types.h"
#include "framework/args.h"
#include "framework/list.h"
#include "framework/object.h"

namespace halvir {

// ---- instances and kinds ----

// Destroys the instance, or every instance of the kind. noone (or anything
// that is neither an instance nor a kind) destroys nothing. With no
// argument: the calling instance.
void Destroy_Object();
void Destroy_Object(engine::Ref target);

// The instance is alive, or the kind has a live instance. False otherwise.
bool IsExists(engine::Ref target);

// Whether inst (or, for a kind, any of its instances) overlaps obj (an
// instance, or any instance of a kind) where it stands now. inst defaults to
// the calling instance; with none, nothing overlaps.
bool IsCollision(engine::Ref obj);
bool IsCollision(engine::Ref obj, engine::Ref inst);

// The first instance of obj, in creation order, that overlaps inst; noone
// when none does. The bullet tests take the first as the tie-break.
engine::InstanceId IsCollision_Object(engine::Ref obj);
engine::InstanceId IsCollision_Object(engine::Ref obj, engine::Ref inst);

// Every instance of obj, in creation order, that overlaps the calling
// instance.
std::vector<engine::InstanceId> IsCollision_Object_array(engine::Ref obj);

// ---- arguments ----

// fallback when value is noone, else value.
Arg NooneDefaultValue(const Arg& value, const Arg& fallback);
inline Arg NDV(const Arg& value, const Arg& fallback) { return NooneDefaultValue(value, fallback); }

// Calls func with exactly sixteen arguments: the entries of args, then
// noone. An array is padded on a copy; a list is padded in place, so the
// caller's list grows to sixteen. Entries past the sixteenth are not
// passed. An empty func does nothing and gives noone.
Arg Argument_Add(const ArgFunc& func, const Args& args = {});
Arg Argument_Add(const ArgFunc& func, const ArgList& args);

// ---- frame counters ----

// t is a multiple of n. n of 0 is never met (no division).
bool TimerSpace(double t, double n);
// t equals at; or at <= t <= to.
bool InTimer(double t, double at);
bool InTimer(double t, double at, double to);

// ---- lists and arrays ----

// Calls f(entry, index) for index 0, step, 2 * step, ... below the length.
// The length is read again after each call, and f gets a copy of the entry,
// so f may change the list. A step of 0 or less calls nothing (it would
// never end).
template <class T, class F>
void foreach(const std::vector<T>& items, F&& f, int step = 1) {
    if (step <= 0) return;
    for (std::size_t i = 0; i < items.size(); i += static_cast<std::size_t>(step)) {
        const T entry = items[i];
        f(entry, static_cast<int>(i));
    }
}
template <class T, class F>
void foreach(const List<T>& items, F&& f, int step = 1) {
    if (items) foreach(*items, std::forward<F>(f), step);
}

// Every entry equals value (true for none); some entry equals value (false
// for none). Numbers and flags compare as numbers, with the game's
// tolerance; noone equals only noone.
bool ComboMatch_And(const Arg& value, const Args& array);
bool ComboMatch_Or(const Arg& value, const Args& array);

// Appends value to the caller's own array or list.
template <class T, class U>
void array_add(std::vector<T>& array, U&& value) {
    array.push_back(std::forward<U>(value));
}
template <class T, class U>
void array_add(const List<T>& list, U&& value) {
    if (list) list->push_back(std::forward<U>(value));
}

// ---- inventory and acts ----

// Appends an item to the four inventory lists. An empty effect becomes one
// that does nothing.
void Add_Item(std::string name, std::string info, ArgFunc effect = {}, Args args = {});

// Appends an act, the text shown when it is chosen and the enemy's reply to
// the enemy's three act lists: an enemy record, or an enemy instance with
// lists of its own. A list the enemy lacks is left alone.
void Add_Act(EnemyRecord& enemy, const std::string& act, const std::string& menu_text,
             const std::string& enemy_text);
void Add_Act(engine::Ref enemy, const std::string& act, const std::string& menu_text,
             const std::string& enemy_text);

}  // namespace halvir

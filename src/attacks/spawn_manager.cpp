/*
 * Registers spawners, runs them, and ends what they made when its time is up. ASM_Spawn calls a
 * registered entry's spawn function and, unless the lifetime is -1, wraps the resulting instance
 * in a process that ASM_Update counts down. Both lists live in global and hold shared pointers, so
 * entries are found and removed by identity, not by content. A process carries its own copies of
 * the destroy function and hooks, so clearing a spawner does not stop processes already running.
 */
#include "attacks/spawn_manager.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "framework/global.h"
#include "framework/helpers.h"

namespace halvir {

namespace {

// What a spawn function handed back, as an instance id.
engine::InstanceId instance_of(const Arg& made) {
    // Anything but an instance reference, a kind reference included, counts as nothing made.
    const engine::Ref* ref = made.ref();
    return ref && ref->is(engine::Ref::Tag::instance) ? ref->value() : engine::noone;
}

// The list is shared, so the resize also lengthens a list the caller still holds. Longer lists are
// left as they are.
ArgList padded(ArgList list) {
    if (list->size() < argument_count) list->resize(argument_count);
    return list;
}

void remove_process(const ProcessHandle& entry) { std::erase(global.ASM_PLM, entry); }

// Null when no process holds the instance; the controls below then do nothing.
ProcessHandle process_of(engine::InstanceId instance) {
    for (const ProcessHandle& p : global.ASM_PLM)
        if (p->instance == instance) return p;
    return nullptr;
}

// The order matters: before still finds the instance, after runs once destroy has been called, and
// the entry leaves the list last.
void end_process(const ProcessHandle& p) {
    if (p->before) p->before();
    if (p->destroy) p->destroy(p->instance);
    if (p->after) p->after();
    remove_process(p);
}

void step_process(const ProcessHandle& p) {
    if (!engine::current().world.exists(p->instance)) {
        remove_process(p);
    } else if (p->frames_left == -1) {
        // tracked, never expires
    } else if (p->frames_left <= 0) {
        end_process(p);
    } else {
        p->frames_left -= 1;
    }
}

bool registered(const SpawnerHandle& entry) {
    return entry && std::find(global.ASM_SOLM.begin(), global.ASM_SOLM.end(), entry) != global.ASM_SOLM.end();
}

}  // namespace

SpawnerHandle ASM_SOL_Add(engine::Ref object, double lifetime, ArgFunc spawn, SpawnArgs args,
                          SpawnDestroyFunc destroy, SpawnHookFunc before, SpawnHookFunc after) {
    auto entry = std::make_shared<SpawnerEntry>();
    entry->object = object;
    entry->lifetime = lifetime;
    if (!spawn) {
        // The kind is read from argument 0, not from the entry's object, so overwriting that
        // argument in ASM_Spawn changes what is made.
        spawn = [](const Args16& a) -> Arg {
            const engine::Ref* kind = a[0].ref();
            if (!kind || !kind->is(engine::Ref::Tag::kind)) return Arg();
            engine::Instance* made = engine::current().world.create_depth(kind->value(), 0, 0, 0);
            return made ? Arg(engine::Ref::instance(made->id())) : Arg();
        };
    }
    entry->spawn = std::move(spawn);
    if (const auto* array = std::get_if<Args>(&args)) {
        entry->args = std::make_shared<std::vector<Arg>>(*array);
    } else if (const auto* list = std::get_if<ArgList>(&args); list && *list && !(*list)->empty()) {
        // A null or empty list falls through to the default; an empty array does not, and is only
        // padded.
        entry->args = *list;
    } else {
        entry->args = NewList<Arg>({Arg(object)});
    }
    entry->args = padded(entry->args);
    entry->destroy = destroy ? std::move(destroy)
                             : SpawnDestroyFunc([](engine::InstanceId id) { Destroy_Object(engine::Ref::instance(id)); });
    entry->before = std::move(before);
    entry->after = std::move(after);
    global.ASM_SOLM.push_back(entry);
    return entry;
}

void ASM_SOL_ClearAll() { global.ASM_SOLM.clear(); }

void ASM_SOL_ClearAt(double index) {
    // Written as a negation so that NaN is refused too, before the cast. A fraction is cut off:
    // 1.7 removes entry 1.
    if (!(index >= 0) || index >= double(global.ASM_SOLM.size())) return;
    global.ASM_SOLM.erase(global.ASM_SOLM.begin() + std::ptrdiff_t(index));
}

void ASM_SOL_Clear(const SpawnerHandle& entry) { std::erase(global.ASM_SOLM, entry); }

void ASM_SOL_ClearObject(engine::Ref object) {
    std::erase_if(global.ASM_SOLM, [&](const SpawnerHandle& e) { return e->object == object; });
}

engine::InstanceId ASM_Spawn(const SpawnerHandle& entry, std::optional<double> lifetime, SpawnArgs args) {
    if (!registered(entry)) return engine::noone;
    const double life = lifetime.value_or(entry->lifetime);
    // This shares the entry's list, so the array writes below change the entry itself, while
    // assigning a list only redirects this local handle.
    ArgList used = entry->args;
    if (const auto* array = std::get_if<Args>(&args)) {
        for (std::size_t i = 0; i < array->size(); ++i) {
            if (i < used->size()) (*used)[i] = (*array)[i];
            else used->push_back((*array)[i]);
        }
    } else if (const auto* list = std::get_if<ArgList>(&args); list && *list) {
        used = *list;
    }
    const engine::InstanceId made = instance_of(Argument_Add(entry->spawn, used));
    if (life != -1) {
        auto p = std::make_shared<ProcessEntry>();
        p->instance = made;
        p->spawner = entry;
        p->frames_left = life;
        p->destroy = entry->destroy;
        p->before = entry->before;
        p->after = entry->after;
        global.ASM_PLM.push_back(p);
        // This first step counts as one frame: lifetime 3 drops to 2 here, and the third
        // ASM_Update after it destroys the instance.
        ASM_Update(p);
    }
    return made;
}

void ASM_Update() { ASM_Update(false); }

void ASM_Update(bool ignore_pause) {
    // A snapshot: every entry present now is examined once, whatever the
    // steps remove.
    const std::vector<ProcessHandle> walk = global.ASM_PLM;
    for (const ProcessHandle& p : walk) {
        // A hook or destroy function run earlier in this walk may have removed the entry; without
        // the test it could be ended twice.
        if (std::find(global.ASM_PLM.begin(), global.ASM_PLM.end(), p) == global.ASM_PLM.end()) continue;
        if (p->paused.value_or(false) && !ignore_pause) {
            if (!engine::current().world.exists(p->instance)) remove_process(p);
            continue;
        }
        step_process(p);
    }
}

// Steps the entry even while it is paused.
void ASM_Update(const ProcessHandle& entry) {
    if (entry) step_process(entry);
}

void ASM_PL_Destroy(const ProcessHandle& entry) {
    if (entry) end_process(entry);
}
void ASM_PL_Destroy(engine::InstanceId instance) { ASM_PL_Destroy(process_of(instance)); }

void ASM_PL_Pause(const ProcessHandle& entry) {
    if (entry) entry->paused = true;
}
void ASM_PL_Pause(engine::InstanceId instance) { ASM_PL_Pause(process_of(instance)); }

void ASM_PL_UnPause(const ProcessHandle& entry) {
    if (entry) entry->paused = false;
}
void ASM_PL_UnPause(engine::InstanceId instance) { ASM_PL_UnPause(process_of(instance)); }

// No hook and no destroy function runs.
void ASM_PL_UnProcess(const ProcessHandle& entry) {
    if (entry) remove_process(entry);
}
void ASM_PL_UnProcess(engine::InstanceId instance) { ASM_PL_UnProcess(process_of(instance)); }

// The live list, not a copy: changes through it act on the manager directly.
std::vector<SpawnerHandle>& SpawnObjectListRecord::maps() const { return global.ASM_SOLM; }

GetASMRecord GetASM() {
    return {ASM, ASM.SpawnObjectList, global.ASM_SOLM, ASM.ProcessList, global.ASM_PLM};
}
std::vector<ProcessHandle>& ProcessListRecord::maps() const { return global.ASM_PLM; }

}  // namespace halvir

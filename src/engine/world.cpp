/*
 * Owns the game's instances and rooms and drives one frame at a time. make() stores an instance in
 * order_, which owns it, and puts raw pointers in by_id_ and by_kind_ for lookup. Its handlers
 * then run through run_handler(). Destroying only marks the instance dead and drops its id; the
 * memory stays until free_dead(), so pointers held during a frame remain usable. Room changes and
 * restarts are likewise only noted when asked for, and carried out at the end of run_frame(),
 * after drawing.
 */
#include "engine/world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/numbers.h"

namespace engine {

World::~World() { clear(); }

// Drops everything without running destroy handlers. The raw-pointer tables go first, since order_
// owns what they point to.
void World::clear() {
    by_id_.clear();
    by_kind_.clear();
    // With the flag down, a destroy() or rerun_create() reached from an instance's destructor
    // returns at once.
    for (auto& inst : order_) inst->alive_ = false;
    // The instances die from a local list, so order_ is already empty while their destructors run.
    auto doomed = std::move(order_);
    order_.clear();
    doomed.clear();
}

// ---- rooms and layers ----

RoomId World::add_room(RoomDef room) {
    rooms_.push_back(std::move(room));
    // The id is the index in rooms_, so the first room added is 0, the one that start() and a
    // restart enter.
    return static_cast<RoomId>(rooms_.size()) - 1;
}

RoomId World::find_room(std::string_view name) const {
    for (size_t i = 0; i < rooms_.size(); ++i) {
        if (rooms_[i].name == name) return static_cast<RoomId>(i);
    }
    return no_room;
}

const RoomDef* World::room_def(RoomId room) const {
    if (room < 0 || room >= room_count()) return nullptr;
    return &rooms_[static_cast<size_t>(room)];
}

std::string_view World::room_name() const {
    const RoomDef* def = room_def(room_);
    return def ? std::string_view(def->name) : std::string_view();
}

int World::room_width() const {
    const RoomDef* def = room_def(room_);
    return def ? def->width : 0;
}

int World::room_height() const {
    const RoomDef* def = room_def(room_);
    return def ? def->height : 0;
}

void World::room_goto(RoomId room) {
    // An unknown room is ignored and leaves an earlier request standing; of several valid requests
    // in a frame, the last wins.
    if (room_def(room)) pending_room_ = room;
}

void World::game_restart() { restart_pending_ = true; }

LayerId World::layer_get_id(std::string_view name) const {
    for (const Layer& l : layers_) {
        if (l.name == name) return l.id;
    }
    return no_layer;
}

bool World::layer_exists(LayerId layer) const {
    return std::any_of(layers_.begin(), layers_.end(), [&](const Layer& l) { return l.id == layer; });
}

double World::layer_depth(LayerId layer) const {
    for (const Layer& l : layers_) {
        if (l.id == layer) return l.depth;
    }
    return 0;
}

// ---- instances ----

std::vector<Instance*>* World::kind_list(KindId kind) {
    // by_kind_ reaches only as far as the highest kind made so far: after making kind 5 alone it
    // has 6 lists, so kind 3 gives an empty list and kind 6 gives null. The pointer holds only
    // until make() grows the table.
    if (kind < 0 || static_cast<size_t>(kind) >= by_kind_.size()) return nullptr;
    return &by_kind_[static_cast<size_t>(kind)];
}

const std::vector<Instance*>* World::kind_list(KindId kind) const {
    if (kind < 0 || static_cast<size_t>(kind) >= by_kind_.size()) return nullptr;
    return &by_kind_[static_cast<size_t>(kind)];
}

// Returns null for an unknown kind. The result may already be dead if its own create handler
// destroyed it, but its memory lasts until the next free_dead() or clear().
Instance* World::make(KindId kind, double x, double y, LayerId layer, double depth) {
    const KindInfo* info = kinds().info(kind);
    if (!info) return nullptr;
    std::unique_ptr<Instance> owned = info->make();
    Instance* inst = owned.get();
    inst->id_ = next_id_++;
    inst->kind_ = kind;
    inst->alive_ = true;
    inst->own_ = info->own;
    inst->world_ = this;
    inst->x = inst->xstart = inst->xprevious = x;
    inst->y = inst->ystart = inst->yprevious = y;
    inst->layer = layer;
    inst->depth = depth;

    // All the tables are filled before the create handler runs, so the handler can already find
    // and count its own instance.
    order_.push_back(std::move(owned));
    if (static_cast<size_t>(kind) >= by_kind_.size()) by_kind_.resize(static_cast<size_t>(kind) + 1);
    by_kind_[static_cast<size_t>(kind)].push_back(inst);
    by_id_.emplace(inst->id_, inst);
    ++created_counts_[kind];

    run_handler(*inst, Handler::create, 0);
    return inst;
}

Instance* World::create(KindId kind, double x, double y, LayerId layer) {
    // An unknown layer does not stop the creation: the instance gets no_layer and depth 0.
    if (!layer_exists(layer)) return make(kind, x, y, no_layer, 0);
    return make(kind, x, y, layer, layer_depth(layer));
}

Instance* World::create_depth(KindId kind, double x, double y, double depth) {
    return make(kind, x, y, no_layer, depth);
}

void World::destroy(Instance& instance) {
    if (!instance.alive_ || instance.world_ != this) return;
    // The flag drops before the handler runs, so a destroy handler that destroys its own instance
    // again returns at the check above instead of recursing.
    instance.alive_ = false;
    by_id_.erase(instance.id_);
    has_dead_ = true;
    run_handler(instance, Handler::destroy, 0);
}

void World::destroy(InstanceId id) {
    if (Instance* inst = find(id)) destroy(*inst);
}

void World::destroy_kind(KindId kind) {
    each(kind, [this](Instance& inst) { destroy(inst); });
}

void World::rerun_create(Instance& instance) {
    // The same object is used again: its id, position and other fields stay as they are unless the
    // handler changes them, and it is not added to created_counts_.
    if (instance.alive_ && instance.world_ == this) run_handler(instance, Handler::create, 0);
}

Instance* World::find(InstanceId id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

Instance* World::first(KindId kind) const {
    if (const auto* list = kind_list(kind)) {
        for (Instance* inst : *list) {
            // Dead instances stay in the kind lists until free_dead(), so they must be skipped
            // here and in count(kind).
            if (inst->alive_) return inst;
        }
    }
    return nullptr;
}

int World::count(KindId kind) const {
    const auto* list = kind_list(kind);
    if (!list) return 0;
    return static_cast<int>(std::count_if(list->begin(), list->end(), [](Instance* i) { return i->alive_; }));
}

// destroy() erases the id at once, so the dead are already left out here.
int World::count() const { return static_cast<int>(by_id_.size()); }

std::map<KindId, int> World::take_created_counts() { return std::exchange(created_counts_, {}); }

void World::run_handler(Instance& inst, Handler handler, int number) {
    // The calling instance is the one whose handler runs; a handler that
    // makes or destroys others gets its own back when they are done.
    Instance* const caller = std::exchange(self_, &inst);
    switch (handler) {
        case Handler::create: inst.on_create(); break;
        case Handler::destroy: inst.on_destroy(); break;
        case Handler::room_start: inst.on_room_start(); break;
        case Handler::begin_step: inst.on_begin_step(); break;
        case Handler::step: inst.on_step(); break;
        case Handler::end_step: inst.on_end_step(); break;
        case Handler::draw: inst.on_draw(); break;
        case Handler::draw_end: inst.on_draw_end(); break;
        case Handler::draw_gui: inst.on_draw_gui(); break;
        case Handler::draw_gui_end: inst.on_draw_gui_end(); break;
        case Handler::alarm:
            if (number >= 0 && number < alarm_count) inst.on_alarm(number);
            break;
        case Handler::user:
            if (number >= 0 && number < user_handler_count) inst.on_user(number);
            break;
    }
    self_ = caller;
}

void World::perform(KindId kind, Handler handler, int number) {
    // The observer hears of the call once, before any handler, even when the kind has no
    // instances.
    if (perform_observer) perform_observer(kind, handler, number);
    each(kind, [&](Instance& inst) { run_handler(inst, handler, number); });
}

// ---- the frame ----

void World::start() {
    if (!rooms_.empty()) enter_room(0);
}

// Every countdown of an instance ticks first, then those that ran out fire
// in order, so a countdown of n that one of them sets runs out n frames
// later, like one set anywhere else.
void World::tick_alarms() {
    each([this](Instance& inst) {
        std::array<bool, alarm_count> ran_out{};
        for (int n = 0; n < alarm_count; ++n) {
            int& a = inst.alarm[static_cast<size_t>(n)];
            // An alarm at 1 reaches 0 and fires in this pass; one at 0 or below is idle and does
            // not count.
            if (a > 0 && --a == 0) {
                a = -1;  // before the handler, so it may set the alarm again
                ran_out[static_cast<size_t>(n)] = true;
            }
        }
        for (int n = 0; n < alarm_count && inst.exists(); ++n) {
            // One that an earlier handler set again waits for its new count.
            const auto i = static_cast<size_t>(n);
            // If alarms 0 and 1 run out together and handler 0 sets alarm 1 to 5, the value is no
            // longer -1, so alarm 1 is skipped now and counts down from 5.
            if (ran_out[i] && inst.alarm[i] == -1) run_handler(inst, Handler::alarm, n);
        }
    });
}

void World::apply_motion() {
    const Sprites& sprites = engine_.sprites;
    each([&](Instance& inst) {
        if (inst.speed != 0) {
            inst.x += inst.speed * dcos(inst.direction);
            inst.y -= inst.speed * dsin(inst.direction);
        }
        const Sprite* sprite = sprites.get(inst.sprite_index);
        const double step = inst.image_speed * (sprite ? sprite->speed : 1.0);
        // A still image is left alone, so an index set past the last frame is not wrapped while
        // the step is 0.
        if (step == 0) return;
        inst.image_index += step;
        // An infinite index is kept as it is, because fmod would turn it into NaN.
        if (sprite && sprite->frame_count > 0 && std::isfinite(inst.image_index)) {
            const double n = sprite->frame_count;
            double& i = inst.image_index;
            // One frame past either end, as most steps leave it, is one
            // exact subtraction or addition; fmod gives the same there.
            if (i >= n && i < 2 * n) {
                i -= n;
            } else if (i < 0 && i > -n) {
                i += n;
            } else if (i >= n || i < 0) {
                // Steps of more than a whole cycle land here. With 4 frames, 9.5 becomes 1.5,
                // while -9.5 becomes -1.5, since fmod keeps the sign, and then 2.5.
                i = std::fmod(i, n);
                if (i < 0) i += n;
            }
        }
    });
}

bool World::defines(const Instance& inst, Handler handler) {
    const OwnHandlers& own = inst.own_;
    switch (handler) {
        case Handler::begin_step: return own.begin_step;
        case Handler::step: return own.step;
        case Handler::end_step: return own.end_step;
        case Handler::draw_end: return own.draw_end;
        case Handler::draw_gui: return own.draw_gui;
        case Handler::draw_gui_end: return own.draw_gui_end;
        // Handlers without a flag of their own, draw among them, count as defined and are run.
        default: return true;
    }
}

void World::run_each(Handler handler) {
    each([&](Instance& inst) {
        if (defines(inst, handler)) run_handler(inst, handler, 0);
    });
}

void World::run_draw_phase(Handler handler) {
    // Visible instances by depth, deepest first; ties keep creation order.
    // Those whose kind leaves the handler empty are left out: it would do nothing.
    std::vector<Instance*>& order = draw_order_;
    order.clear();
    for (const auto& inst : order_) {
        if (inst->alive_ && inst->visible && defines(*inst, handler)) order.push_back(inst.get());
    }
    auto deeper = [](const Instance* a, const Instance* b) { return a->depth > b->depth; };
    // The order seldom needs to change when depths already follow creation order, so the sort is
    // skipped then. It has to be stable to keep ties in place.
    if (!std::is_sorted(order.begin(), order.end(), deeper)) {
        std::stable_sort(order.begin(), order.end(), deeper);
    }
    for (Instance* inst : order) {
        // An earlier handler in this phase may have destroyed this one. Instances made during the
        // phase are not in the list and wait for the next phase.
        if (inst->alive_) run_handler(*inst, handler, 0);
    }
}

void World::free_dead() {
    if (!has_dead_) return;
    has_dead_ = false;
    // The kind lists must be cleaned before order_, because the test reads alive_ through pointers
    // that order_ owns.
    for (auto& list : by_kind_) std::erase_if(list, [](Instance* i) { return !i->alive_; });
    std::erase_if(order_, [](const std::unique_ptr<Instance>& i) { return !i->alive_; });
}

void World::run_frame() {
    ++frame_;
    // Positions are saved before any handler or motion, so end_step can compare the new place with
    // the old one.
    each([](Instance& inst) {
        inst.xprevious = inst.x;
        inst.yprevious = inst.y;
    });
    run_each(Handler::begin_step);
    tick_alarms();
    run_each(Handler::step);
    apply_motion();
    run_each(Handler::end_step);

    Hooks& hooks = engine_.hooks;
    if (hooks.begin_draw) hooks.begin_draw();
    run_draw_phase(Handler::draw);
    run_draw_phase(Handler::draw_end);
    if (hooks.begin_gui) hooks.begin_gui();
    run_draw_phase(Handler::draw_gui);
    run_draw_phase(Handler::draw_gui_end);
    if (hooks.end_frame) hooks.end_frame();

    free_dead();
    if (pending_room_ != no_room) {
        // A room change and a restart in one frame: the room change wins.
        const RoomId next = std::exchange(pending_room_, no_room);
        // Both requests are cleared before the handlers below run, so one made while leaving or
        // entering a room is kept for the end of the next frame.
        restart_pending_ = false;
        leave_room(false);
        enter_room(next);
    } else if (restart_pending_) {
        restart_pending_ = false;
        leave_room(true);
        // Sounds stop between the two rooms: those begun by destroy handlers are cut off, those
        // begun by the new room's handlers are not.
        if (hooks.stop_all_sounds) hooks.stop_all_sounds();
        enter_room(0);
    }
}

void World::leave_room(bool everything) {
    // Destroy handlers may make new instances; those go too. The bound only
    // guards against a handler that makes a new one every time.
    for (int round = 0; round < 64; ++round) {
        bool any = false;
        each([&](Instance& inst) {
            if (everything || !inst.persistent) {
                destroy(inst);
                any = true;
            }
        });
        if (!any) break;
    }
    free_dead();
}

void World::enter_room(RoomId room) {
    room_ = room;
    const RoomDef& def = rooms_[static_cast<size_t>(room)];
    layers_.clear();
    // Layer ids go on counting from room to room, so an id kept from the previous room matches no
    // layer here instead of a wrong one.
    for (const LayerDef& l : def.layers) layers_.push_back({next_layer_id_++, l.name, l.depth});
    // The layers must exist by now, since each placed instance looks its layer up by name. Create
    // handlers run one by one in placement order; room_start waits until all are placed and the
    // creation code has run.
    for (const PlacedInstance& p : def.instances) create(p.kind, p.x, p.y, layer_get_id(p.layer));
    if (def.creation_code) def.creation_code();
    each([this](Instance& inst) { run_handler(inst, Handler::room_start, 0); });
}

}  // namespace engine

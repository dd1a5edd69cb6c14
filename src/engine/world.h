// World: the instances of the running game, the room table and the frame
// loop. Instances are kept in creation order; every pass walks the order as
// it stood when the pass began and skips instances that died during it.
// Destroying marks an instance dead at once; its memory is freed at the end
// of the frame. Room changes and the game restart are requests carried out
// after the frame; when both are pending the room change wins. Leaving a
// room destroys its instances (all of them on a restart, persistent ones
// too) and runs their destroy handlers, so owners always release what they
// hold.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/instance.h"
#include "engine/kinds.h"
#include "engine/types.h"

namespace engine {

class Engine;

struct LayerDef {
    std::string name;
    double depth = 0;
};

struct PlacedInstance {
    KindId kind = no_kind;
    double x = 0, y = 0;
    std::string layer;
};

struct RoomDef {
    std::string name;
    int width = 640, height = 480;
    std::vector<LayerDef> layers;
    std::vector<PlacedInstance> instances;
    std::function<void()> creation_code;  // runs after the placed instances, before room start
};

// The handlers a pass can run on every instance of a kind.
enum class Handler {
    create, destroy, room_start, begin_step, step, end_step,
    draw, draw_end, draw_gui, draw_gui_end, alarm, user,
};

class World {
public:
    explicit World(Engine& engine) : engine_(engine) {}
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& engine() const { return engine_; }

    // Rooms. The first room added is the one the game starts and restarts in.
    RoomId add_room(RoomDef room);
    RoomId find_room(std::string_view name) const;  // no_room when missing
    const RoomDef* room_def(RoomId room) const;
    RoomId room() const { return room_; }
    std::string_view room_name() const;
    int room_width() const;
    int room_height() const;
    int room_count() const { return static_cast<int>(rooms_.size()); }
    void room_goto(RoomId room);  // carried out after the current frame
    void game_restart();          // likewise
    bool room_change_pending() const { return pending_room_ != no_room; }
    bool restart_pending() const { return restart_pending_; }

    // Layers of the current room. Ids are never reused, so a stale id from
    // an earlier room names no layer.
    LayerId layer_get_id(std::string_view name) const;
    bool layer_exists(LayerId layer) const;
    double layer_depth(LayerId layer) const;

    // Instances. The create handler runs inside the call, with position,
    // layer and depth set. An unknown kind or layer creates nothing and
    // returns nullptr (a kind) or uses depth 0 (a layer).
    Instance* create(KindId kind, double x, double y, LayerId layer);
    Instance* create_depth(KindId kind, double x, double y, double depth);
    template <class T>
    T& create(double x, double y, LayerId layer) {
        return static_cast<T&>(*create(kind_of<T>(), x, y, layer));
    }
    template <class T>
    T& create_depth(double x, double y, double depth) {
        return static_cast<T&>(*create_depth(kind_of<T>(), x, y, depth));
    }
    // Marks dead at once and runs the destroy handler; a dead one is ignored.
    void destroy(Instance& instance);
    void destroy(InstanceId id);
    void destroy_kind(KindId kind);
    // Runs the create handler of a live instance once more.
    void rerun_create(Instance& instance);

    // A live instance by id, else nullptr.
    Instance* find(InstanceId id) const;
    bool exists(InstanceId id) const { return find(id) != nullptr; }
    template <class T>
    T* find_as(InstanceId id) const {
        Instance* i = find(id);
        return i && i->kind() == kind_of<T>() ? static_cast<T*>(i) : nullptr;
    }
    // The first live instance of a kind in creation order.
    Instance* first(KindId kind) const;
    int count(KindId kind) const;  // live instances of a kind
    int count() const;             // live instances
    InstanceId next_id() const { return next_id_; }

    // Passes over a snapshot of the creation order; instances that die during
    // the pass are skipped and those created during it are not visited.
    template <class F>
    void each(KindId kind, F&& f) {
        // The list is fetched anew each time: a handler may create the first
        // instance of another kind, which grows the table of lists.
        const auto* list = kind_list(kind);
        if (!list) return;
        for (size_t i = 0, n = list->size(); i < n; ++i) {
            Instance* inst = (*kind_list(kind))[i];
            if (inst->exists()) f(*inst);
        }
    }
    template <class T, class F>
    void each(F&& f) {
        each(kind_of<T>(), [&](Instance& i) { f(static_cast<T&>(i)); });
    }
    // The first live instance of a kind, in creation order, for which pred
    // holds; the search stops there.
    template <class P>
    Instance* find_if(KindId kind, P&& pred) {
        const auto* list = kind_list(kind);
        if (!list) return nullptr;
        for (size_t i = 0, n = list->size(); i < n; ++i) {
            Instance* inst = (*kind_list(kind))[i];
            if (inst->exists() && pred(*inst)) return inst;
        }
        return nullptr;
    }
    template <class F>
    void each(F&& f) {
        for (size_t i = 0, n = order_.size(); i < n; ++i) {
            Instance* inst = order_[i].get();
            if (inst->exists()) f(*inst);
        }
    }
    // Runs one handler on every instance of a kind (number: alarm or user
    // handler number).
    void perform(KindId kind, Handler handler, int number = 0);
    void perform_user(KindId kind, int n) { perform(kind, Handler::user, n); }
    // One handler of one live instance, as its caller.
    void run(Instance& instance, Handler handler, int number = 0) {
        if (instance.exists()) run_handler(instance, handler, number);
    }

    // The calling instance: the one whose handler is running now, or nullptr
    // between handlers. Helpers that act "for the caller" read it.
    Instance* self() const { return self_; }
    // Told of every perform() before it runs, instances or not: lets tests
    // and tools see the order in which a controller drives the kinds.
    std::function<void(KindId, Handler, int number)> perform_observer;

    // Frame loop.
    void start();      // enters the first room; call once before the first frame
    void run_frame();  // one whole frame, then any pending room change or restart
    std::uint64_t frame() const { return frame_; }

    // Frees every instance without running handlers (shutting down).
    void clear();

    // Instances created of each kind since the last call.
    std::map<KindId, int> take_created_counts();

private:
    struct Layer {
        LayerId id;
        std::string name;
        double depth;
    };
    std::vector<Instance*>* kind_list(KindId kind);
    const std::vector<Instance*>* kind_list(KindId kind) const;
    Instance* make(KindId kind, double x, double y, LayerId layer, double depth);
    void run_handler(Instance& inst, Handler handler, int number);
    // False when the instance's kind leaves this handler of the frame empty.
    static bool defines(const Instance& inst, Handler handler);
    // One handler of the frame on every live instance that defines it, in creation order.
    void run_each(Handler handler);
    void run_draw_phase(Handler handler);
    void tick_alarms();
    void apply_motion();
    void free_dead();
    void enter_room(RoomId room);
    void leave_room(bool everything);

    Engine& engine_;
    std::vector<RoomDef> rooms_;
    RoomId room_ = no_room;
    RoomId pending_room_ = no_room;
    bool restart_pending_ = false;
    std::vector<Layer> layers_;
    LayerId next_layer_id_ = 0;

    std::vector<std::unique_ptr<Instance>> order_;       // creation order, dead ones until freed
    std::vector<std::vector<Instance*>> by_kind_;        // creation order per kind
    std::unordered_map<InstanceId, Instance*> by_id_;
    InstanceId next_id_ = 100000;
    bool has_dead_ = false;
    std::uint64_t frame_ = 0;
    std::map<KindId, int> created_counts_;
    Instance* self_ = nullptr;
    std::vector<Instance*> draw_order_;  // a draw phase's instances, kept to save allocating
};

}  // namespace engine

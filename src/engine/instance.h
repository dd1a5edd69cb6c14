// Instance: the base of every object kind. Holds the built-in fields the
// engine moves, draws and collides with, and the handlers a kind may define.
// An undefined handler does nothing. Instances are made and destroyed only
// through the World; they are never copied.
#pragma once

#include <array>
#include <string_view>

#include "engine/types.h"
#include "engine/variables.h"

namespace engine {

class World;

inline constexpr int alarm_count = 12;
inline constexpr int user_handler_count = 16;

// The handlers of each frame that a kind defines itself (kinds.h finds
// them). The frame loop passes over the others, which would do nothing;
// the draw handler is not among them, as by default it draws the sprite.
struct OwnHandlers {
    bool begin_step = true, step = true, end_step = true;
    bool draw_end = true, draw_gui = true, draw_gui_end = true;
};

class Instance {
    // First, beside the vtable and the position: every pass of the frame
    // reads them for each instance.
    friend class World;
    InstanceId id_ = noone;
    KindId kind_ = no_kind;
    bool alive_ = false;
    OwnHandlers own_;
    World* world_ = nullptr;

public:
    Instance();
    virtual ~Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    InstanceId id() const { return id_; }
    KindId kind() const { return kind_; }
    // False from the moment the instance is destroyed.
    bool exists() const { return alive_; }
    World& world() const { return *world_; }

    // Built-in fields.
    double x = 0, y = 0;
    double xprevious = 0, yprevious = 0;
    double xstart = 0, ystart = 0;
    double speed = 0;      // the engine moves the instance by speed along direction after the step
    double direction = 0;  // degrees, counterclockwise, y down
    double image_angle = 0;
    double image_xscale = 1, image_yscale = 1;
    double image_alpha = 1;
    int image_blend = 0xFFFFFF;  // tint, red in the low byte
    double image_index = 0;
    double image_speed = 1;
    int sprite_index = -1;
    int mask_index = -1;  // -1: collide with the sprite's own shape
    bool visible = true;
    bool persistent = false;
    double depth = 0;
    LayerId layer = no_layer;
    std::array<int, alarm_count> alarm;  // -1: not running

    // The motion as horizontal and vertical parts of speed and direction.
    double hspeed() const;
    double vspeed() const;
    void set_hspeed(double h);
    void set_vspeed(double v);

    // Handlers.
    virtual void on_create() {}
    virtual void on_destroy() {}
    virtual void on_room_start() {}
    virtual void on_begin_step() {}
    virtual void on_step() {}
    virtual void on_end_step() {}
    virtual void on_draw() { draw_self(); }  // kinds without a draw handler draw their sprite
    virtual void on_draw_end() {}
    virtual void on_draw_gui() {}
    virtual void on_draw_gui_end() {}
    virtual void on_alarm(int /*n*/) {}
    virtual void on_user(int /*n*/) {}

    // Draws the sprite with the built-in fields, through the renderer's hook.
    void draw_self();

    // Numeric fields by name; kinds extend it with their own FieldTable.
    virtual Var var(std::string_view name);
};

}  // namespace engine

// Shared by the overworld suites: the real game in-process, taken into the
// map room with room_goto (nothing in the game goes there), arrow keys and
// the other keys held and let go between frames, and the room's instances
// at hand. Positions come from the instances themselves, so the cases hold
// wherever the plan puts the chest and the zone.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "engine/engine.h"
#include "framework/global.h"
#include "framework/text_box.h"
#include "game/fixture.h"
#include "overworld/System_Main_ow.h"
#include "overworld/map_blocks.h"
#include "overworld/obj_Chest.h"
#include "overworld/ow_player.h"

namespace test {

namespace key = halvir::ow_key;

class MapTest : public GameTest {
  protected:
    void SetUp() override { enter_map(); }

    // From wherever the game is, into the map room: the frame that asks for
    // it, after which the room's controller has made no step yet.
    void enter_map() {
        eng.world.room_goto(eng.world.find_room("room_map"));
        frame();
        ASSERT_EQ(room(), "room_map");
        ASSERT_NE(body(), nullptr);
        ASSERT_NE(walker(), nullptr);
        ASSERT_NE(controller(), nullptr);
    }

    void hold(int k) { eng.input.physical_down(k); }
    void release(int k) { eng.input.physical_up(k); }
    void release_arrows() {
        for (int k : {key::up, key::down, key::left, key::right}) release(k);
    }

    template <class T>
    T* first() const {
        return static_cast<T*>(eng.world.first(engine::kind_of<T>()));
    }
    halvir::Player_PZ* body() const { return first<halvir::Player_PZ>(); }
    halvir::OW_Player* walker() const { return first<halvir::OW_Player>(); }
    halvir::System_Main_ow* controller() const { return first<halvir::System_Main_ow>(); }
    halvir::obj_Chest* chest() const { return first<halvir::obj_Chest>(); }
    halvir::Area* zone() const { return first<halvir::Area>(); }
    halvir::Text* box() const { return first<halvir::Text>(); }

    void place_body(double x, double y) {
        body()->x = x;
        body()->y = y;
    }
    // The body just right of the chest's wall, its feet level with the
    // chest's lower half, where a chest in a niche of a west wall is reached.
    void beside_chest() {
        const halvir::obj_Chest& c = *chest();
        const engine::Sprite& s = *eng.sprites.get(c.sprite_index);
        place_body(c.x + s.width + 1 + body_width() / 2, c.y + s.height * 3 / 4);
    }

    // The view as the renderer shows it now.
    engine::View view() const {
        const auto v = eng.renderer.camera_get(eng.renderer.view_camera());
        EXPECT_TRUE(v) << "no view camera";
        return v.value_or(engine::View{});
    }

    // Frames until the predicate holds, at most `limit`; how many it took,
    // or -1.
    template <class P>
    int frames_until(P&& done, int limit = 600) {
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (done()) return n;
        }
        return -1;
    }

    // The body's footprint: centred on its position across, reaching up
    // from it.
    double body_width() const { return eng.sprites.get(body()->sprite_index)->width; }
    double body_height() const { return eng.sprites.get(body()->sprite_index)->height; }
};

}  // namespace test

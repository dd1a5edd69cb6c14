// wave_test's update, step by step with T the wave timer.
#include "waves/wave_test.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "attacks/makers.h"
#include "battle/arena.h"
#include "battle/wave_control.h"
#include "engine/engine.h"
#include "framework/System_Effect.h"
#include "framework/global.h"
#include "framework/helpers.h"
#include "waves/wave_1_script.h"
#include "waves/wave_template.h"

namespace halvir {

namespace {

using engine::InstanceId;

constexpr double centre = 320;  // the fan's hub, at (320, 320)

bullet_bone* live_bone(InstanceId id) {
    return script::live<bullet_bone>(id);
}

double arena_angle() {
    return Arena_Number(GetArena(global.MainArena, 2, 6), 0);
}

// Two bones of length 1 at the hub across the arm, sliding out along it
// both ways and growing.
void shed(std::vector<InstanceId>& into, const bullet_bone& arm) {
    // image_angle is in degrees while cos and sin take radians. The y part is negated for the
    // downward screen axis: at 90 degrees the first bone gets (0, -3, 1, 0) and moves up, the
    // second gets y 3 and moves down.
    const double a = arm.image_angle * std::numbers::pi / 180;
    for (double s : {1.0, -1.0}) {
        const Vector4 deltas(s * 3 * std::cos(a), -s * 3 * std::sin(a), 1, 0);
        if (bullet_bone* b = MakeBone(Vector4(centre, centre, 1, arm.image_angle + 90), deltas))
            into.push_back(b->id());
    }
}

}  // namespace

void wave_test::on_user(int which) {
    if (which != 1) return;
    engine::Random& random = engine::current().random;
    const double T = GetWave().Timer;

    // The dead leave the lists first: nothing else would ever drop them.
    std::erase_if(b1, [](InstanceId id) { return !live_bone(id); });
    std::erase_if(b2, [](InstanceId id) { return !live_bone(id); });
    std::erase_if(b3, [](const Swaying& s) { return !live_bone(s.bone); });

    Effect_On(2);
    MakeSpear(double(random.whole(0, 1)), 640, random.range(0, 360), 5);
    if (TimerSpace(T, 10))
        MakeBox(Vector3(random.range(0, 640), -10, 0), Vector4(0, 5, 0, 0),
                double(random.whole(0, 3)));
    Effect_Set(2, {2.5, 1});
    // Exact comparison makes this a single burst, so it relies on the timer landing on 10 itself;
    // the steps at 20 and 60 do too.
    if (T == 10) {
        for (int i = 0; i < 3; ++i) {
            MakeBoneArena(0, 270, 50 + 10 * i, 5, Vector2{15.0 * i, 0});
            MakeBoneArena(0, 90, 50 + 10 * i, 5, Vector2{15.0 * i, 0});
        }
    }
    if (T == 20) MakeGB(Vector3(0, 0, 0), Vector3(480, 300, 270), 30, 10);
    if (T == 60) {
        // Arms start in coinciding pairs at 0 and 90 degrees, and each pair splits by turning 3
        // one way and 3 the other. They are made with length 0 and grow in the walk over b1.
        constexpr double angles[] = {0, 90, 0, 90}, turns[] = {3, 3, -3, -3};
        for (int k = 0; k < 4; ++k) {
            if (bullet_bone* b =
                    MakeBone(Vector4(centre, centre, 0, angles[k]), Vector4(0, 0, 0, turns[k])))
                b1.push_back(b->id());
        }
        // Read once, so both cannons aim at the spot where the soul stands in this update.
        const Vector2 soul = script::Soul_Position();
        for (double x : {180.0, 480.0}) {
            const Vector2 at{x, 200};
            MakeGB(Vector3(0, 0, 0), Vector3(at.x, at.y, Snipe(at, soul, 90)), 30, 10);
        }
    }
    if (T >= 60) {
        SetArena(global.MainArena, 1, std::make_shared<Vector3>(130, 130, 10), 5);
        // Each update aims a fifth of the remaining way to 45: a reading of 0 gives 9, and a
        // reading of 45 stays put.
        const double A = arena_angle();
        SetArena(global.MainArena, 2, A + (45 - A) / 5, 5);
    }
    // Arms shed into b2 while the walk over b1 goes on: separate lists.
    for (InstanceId id : b1) {
        bullet_bone* arm = live_bone(id);
        if (!arm) continue;
        // The length closes a fifth of its gap to a target swinging between 50 and 100; a new arm
        // at timer 0 goes from 0 to 15.
        arm->length += (75 + 25 * std::sin(arm->timer / 10) - arm->length) / 5;
        // Shedding runs on the arm's own timer, not T: multiples of 7 from 42 to 175, two bones
        // each time.
        if (arm->timer > 40 && arm->timer < 180 && TimerSpace(arm->timer, 7)) shed(b2, *arm);
    }
    for (InstanceId id : b2) {
        bullet_bone* b = live_bone(id);
        if (!b) continue;
        b->mask = false;
        // Ends the growth given as the third delta in shed; testing for at least 25 still works if
        // a step passes it.
        if (b->length >= 25) b->speed_transform.z = 0;
    }
    if (T > 180 && TimerSpace(T, 3)) {
        for (int k = 0; k < 3; ++k) {
            // The magnitude is drawn apart from the sign, so a falling bone spins at 1 to 3 either
            // way and never hangs still.
            const double turn = random.range(1, 3) * (random.whole(0, 1) ? 1 : -1);
            bullet_bone* b = MakeBone(Vector4(random.range(0, 640), -25, 25, random.range(0, 360)),
                                      Vector4(0, 5, 0, turn), 0, true, 180);
            if (!b) continue;
            // A random starting timer sets the sway's phase, so bones made together don't swing in
            // step.
            b->timer = double(random.whole(-60, 60));
            b3.push_back({b->id(), random.range(0, 640)});
        }
    }
    for (const Swaying& s : b3) {
        bullet_bone* b = live_bone(s.bone);
        if (!b) continue;
        b->mask = false;
        // x is recomputed from bone_x rather than accumulated, so it replaces the x given at
        // creation and stays within 50 of the centre.
        b->x = s.bone_x + 50 * std::sin(b->timer / 30);
    }
    // Its only end waits for a timer beyond infinity.
    if (T > engine::infinity) EndWave();
}

}  // namespace halvir

// The constructors of text boxes and speech bubbles, and the bubbles'
// clean-up. The markup put before the caller's text is the game's own.
#include "framework/dialog.h"

#include <algorithm>

#include "battle/System_State.h"
#include "battle/enemy.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "framework/current.h"
#include "framework/helpers.h"

namespace halvir {
namespace {

constexpr std::string_view narration_prefix = "{*}";
constexpr std::string_view speech_prefix = "{color:all[0,0,0]}{noshadow}{font:font_vorn}{voice:snd_dialog}";
constexpr std::string_view dialog_prefix = "{color:all[0,0,0]}{noshadow}";
constexpr Vector2 narration_pos{65, 285};

// A box at pos with its text, kept nowhere.
Text& make_text(Vector2 pos, engine::LayerId layer, std::string_view text) {
    Text& box = world().create<Text>(pos.x, pos.y, layer);
    box.text = engine::decode_utf8(text);
    return box;
}

// The returned string lives to the end of the caller's full expression, long enough for make_text
// to decode the view of it. Do not keep a view of the result.
std::string joined(std::string_view prefix, std::string_view text) {
    std::string out(prefix);
    out += text;
    return out;
}

bool live_text(engine::InstanceId id) { return world().find_as<Text>(id) != nullptr; }

}  // namespace

void Enemy_Dialog::on_create() {
    const int bubble = world().engine().sprites.find("spr_SpeechBubbles_right");
    // A lookup that finds no sprite gives a negative index, hence the fallback. Create_Dialog
    // overwrites this choice after creation; Add_Text keeps it.
    sprite_index = bubble >= 0 ? bubble : default_speech_bubble;
}

void Enemy_Dialog::on_user(int n) {
    if (n != 0) return;
    world().engine().renderer.draw_sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle,
                                          engine::c_white, image_alpha);
}

Text* Create_Text(Vector2 pos, engine::LayerId layer, std::string_view text) {
    Text& box = make_text(pos, layer, text);
    // The list holds ids, not pointers, so a box that has since been destroyed is simply not found
    // by Destroy_Text().
    global.Text_List.push_back(box.id());
    return &box;
}

Text* Create_OW_Text(Vector2 pos, engine::LayerId layer, std::string_view text) {
    return Create_Text(pos, layer, text);
}

void Add_Text(int kind, std::string_view text, Vector2 pos, std::optional<engine::LayerId> layer) {
    if (kind == 0) {
        auto* state = static_cast<System_State*>(world().first(engine::kind_of<System_State>()));
        // An id whose box is gone counts as a free slot, so nothing has to reset it. While the box
        // lives, a new text is dropped, not queued.
        if (!state || live_text(state->ins_encounter_text)) return;
        // This kind ignores pos.
        Text* box = Create_Text(narration_pos, layer.value_or(global.Layer.Arena), joined(narration_prefix, text));
        box->candestroy = false;
        state->ins_encounter_text = box->id();
    } else if (kind == 1) {
        auto* registry = world().find_as<Enemy>(global.ins_Enemy);
        if (!registry || live_text(registry->ins_enemy_dialog)) return;
        const engine::LayerId on = layer.value_or(global.Layer.Enemy_Bottom);
        // With pos (400, 100) the text starts at (420, 65) and the bubble stands at (400, 100).
        Text* box = Create_Text({pos.x + 20, pos.y - 35}, on, joined(speech_prefix, text));
        registry->ins_enemy_dialog = box->id();
        // This bubble is not in DialogMap_List, so Dialog_Update never removes it; the registry's
        // slot is where its id is kept.
        registry->ins_enemy_dialog_bubble = world().create<Enemy_Dialog>(pos.x, pos.y, on).id();
    }
}

DialogPair Create_Dialog(Vector2 pos, std::string_view text, Vector2 offset, std::optional<engine::LayerId> layer,
                         int bubble) {
    const engine::LayerId on = layer.value_or(global.Layer.Enemy_Bottom);
    Enemy_Dialog& speech_bubble = world().create<Enemy_Dialog>(pos.x, pos.y, on);
    speech_bubble.sprite_index = bubble;
    // make_text rather than Create_Text keeps the box out of Text_List, so Destroy_Text() does not
    // close it. With the default offset, pos (300, 200) puts the text at (315, 170).
    const Text& box = make_text({pos.x + offset.x, pos.y + offset.y}, on, joined(dialog_prefix, text));
    const DialogPair pair{speech_bubble.id(), box.id()};
    global.DialogMap_List.push_back(pair);
    return pair;
}

void Dialog_Update() {
    // Every pair is looked at, also after one before it was dropped.
    std::erase_if(global.DialogMap_List, [](const DialogPair& pair) {
        if (live_text(pair.text)) return false;
        // The bubble goes first, because erasing the pair drops the id kept here for it.
        Destroy_Object(engine::Ref::instance(pair.bubble));
        return true;
    });
}

void Destroy_Text(engine::InstanceId box) { Destroy_Object(engine::Ref::instance(box)); }

void Destroy_Text() {
    for (engine::InstanceId id : global.Text_List) {
        if (Text* box = world().find_as<Text>(id)) {
            // The boxes are only flagged here and stay alive; clearing the list afterwards means a
            // second call no longer reaches them.
            box->final = true;
            box->final_end = true;
        }
    }
    global.Text_List.clear();
}

}  // namespace halvir

// The text and dialog constructors: where each kind of text box goes, on
// which layer, with which markup before the caller's text, and where it is
// kept (global.Text_List, the state machine's narration slot, the enemy
// registry's speech slots, global.DialogMap_List); the speech bubble
// Enemy_Dialog; and Dialog_Update, which drops the bubbles whose text is
// gone. Depends on the text box, the factories' world, global.Layer and
// the battle's state machine and enemy registry. Does not type or close
// texts: the box does.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/instance.h"
#include "engine/types.h"
#include "framework/global.h"
#include "framework/text_box.h"
#include "framework/vector.h"

namespace halvir {

// The enemy's speech bubble: sprite spr_SpeechBubbles_right; user handler 0
// draws its sprite with its own frame, scale, angle and alpha. It has no
// update of its own; its maker destroys it.
struct Enemy_Dialog : engine::Instance {
    static constexpr std::string_view kind_name = "Enemy_Dialog";
    void on_create() override;
    void on_draw() override {}  // drawn by user handler 0 only
    void on_user(int n) override;
};

// Sprite 4, the default speech bubble.
inline constexpr int default_speech_bubble = 4;

// A box at pos on layer with the text (UTF-8 markup), appended to
// global.Text_List.
Text* Create_Text(Vector2 pos, engine::LayerId layer, std::string_view text);
// The same, under the overworld chest's name for it.
Text* Create_OW_Text(Vector2 pos, engine::LayerId layer, std::string_view text);

// Kind 0: the battle's narration at (65, 285), "{*}" before the text, kept
// in the state machine's ins_encounter_text, which the player cannot turn
// or close. Kind 1: the enemy's speech at (pos.x + 20, pos.y - 35) in black
// with the enemy's font and voice, and its bubble at pos, kept in the enemy
// registry's slots. Each at most one at a time; layers default to Arena and
// Enemy_Bottom. Outside the battle (no state machine, no enemy registry)
// and for other kinds: nothing.
void Add_Text(int kind, std::string_view text, Vector2 pos = {}, std::optional<engine::LayerId> layer = {});

// A bubble at pos and a black, unshadowed box at pos + offset, as one pair
// in global.DialogMap_List (the box is not in Text_List). The layer
// defaults to Enemy_Bottom.
DialogPair Create_Dialog(Vector2 pos, std::string_view text, Vector2 offset = {15, -30},
                         std::optional<engine::LayerId> layer = {}, int bubble = default_speech_bubble);

// Destroys every bubble whose text is gone and drops its pair; the end of
// every end step.
void Dialog_Update();

// With a box: destroys it. With none: every live box of global.Text_List
// is marked read and asked to close (the next confirm press closes it), and
// the list is emptied.
void Destroy_Text(engine::InstanceId box);
void Destroy_Text();

}  // namespace halvir

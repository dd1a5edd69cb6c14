// Accessors of the player record, the battle settings and the lists the
// battle deletes from: the inventory, the enemy list and an enemy's acts.
// Out-of-range selectors and indices do nothing.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "framework/object.h"

namespace halvir {

// Selectors: 0 Name, 1 MaxHP, 2 HP, 3 KR, 4 Hurt_Mode.
using PlayerValue = std::variant<std::monostate, double, std::string>;
void SetPlayer(int what, const PlayerValue& value);
PlayerValue GetPlayer(int what);  // monostate for an unknown selector
double GetPlayer_Number(int what);  // selectors 1 to 4; 0 for the others

// The hit rule: moves the damage from health into karma (mode 1) or takes
// it from health (mode 0), unless the soul's invincibility countdown still
// runs; restarts the countdown and plays the hurt sound. Nothing happens
// while a game restart is pending: the records were just reset for the
// next battle. Without a soul there is no countdown to test or restart.
void Player_Hurt(double damage, double hurt_time = 0);
void Player_Hurt(double damage, double hurt_time, double hurt_mode, bool sound = true);
// The heal rule: health rises by amount, but never into the karma.
void Player_Heal(double amount, bool sound = true);

// Whether the soul moves, for the blue and orange bullets: types 0 and 1
// while a direction key is held; type 2 when the soul stands elsewhere than
// at the start of the frame (false with no soul); any other type is true.
bool Player_IsMoving(int type = 2);

void SetHurtMode(double mode);
double GetHurtMode();

// Kind 0 sets the menu box's flavour text; other kinds do nothing.
void SetEncounter(int kind, const std::string& text);

// Removes entry index of global.Enemy (the record only; the instance stays).
void Delete_Enemy(double index);
// Removes entry index of the three act lists of an enemy record, or of an
// enemy instance's own lists.
void Delete_Act(EnemyRecord& enemy, double index);
void Delete_Act(EnemyFields& enemy, double index);
// Without an index empties the inventory; with one removes that item from
// all four lists, so they stay parallel.
void Delete_Item(std::optional<double> index = std::nullopt);

}  // namespace halvir

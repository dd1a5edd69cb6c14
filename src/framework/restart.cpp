#include "framework/restart.h"

#include "battle/player.h"
#include "battle/state.h"
#include "battle/wave_control.h"
#include "engine/engine.h"
#include "framework/anim.h"
#include "framework/global.h"
#include "framework/tween.h"

namespace halvir {

namespace {

// The player and the state as they are now, with the given wave counters.
void take_snapshot(const WaveRecord& wave) {
    InitialVariableRecord snapshot;
    snapshot.Player = {GetPlayer_Number(1), GetPlayer_Number(2), GetPlayer_Number(3)};
    snapshot.State = GetState().Now;
    snapshot.Wave = {wave.Phase, wave.Count, wave.Timer};
    global.Game_Initial_Variable = snapshot;
}

}  // namespace

void Game_Initial_Variable() {
    // The counters a battle begins with, not the live ones.
    take_snapshot(WaveRecord{.Phase = 1, .Count = 0, .Timer = 0});
}

void Game_Restart() {
    engine::Engine& eng = engine::current();
    // The records were reset by the first call of this frame; a second one
    // would only run the state entry again in a room that is going away.
    if (eng.world.restart_pending()) return;
    eng.world.game_restart();
    // Nothing of the old run may go on sounding or animating into the title.
    eng.audio.stop_all();
    AnimClear();

    Anim_Uninit();
    Delete_Item();
    eng.renderer.camera_free_all();
    global.Game_Info.FUN = static_cast<double>(eng.random.whole(0, 99));
    global.Soul.Yellow = false;
    global.Enemy.clear();
    // Before any battle there is no snapshot, and player, state and wave
    // still hold their start values.
    if (const auto& snapshot = global.Game_Initial_Variable) {
        global.Player.MaxHP = snapshot->Player.MaxHP;
        global.Player.HP = snapshot->Player.HP;
        SetPlayer(3, snapshot->Player.KR);
        SetState(snapshot->State);  // runs that state's entry in the room being left
        SetWave(0, snapshot->Wave.Phase);
        SetWave(1, snapshot->Wave.Count);
        SetWave(2, snapshot->Wave.Timer);
    }
    global.Soul.Green = false;
    global.Soul.Index = 0;
    global.Soul.Null = false;
    if (global.Soul.Line) global.Soul.Line->clear();
    // A fresh snapshot, now from the live values.
    take_snapshot(GetWave());
    global.ASM_SOLM.clear();
    global.ASM_PLM.clear();
    global.Arenas.clear();
}

}  // namespace halvir

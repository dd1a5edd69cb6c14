// The headless runner of the real game: no window, no audio device, as fast
// as it can (see engine/headless.h for the command line).
#include "engine/headless.h"
#include "framework/game_start.h"

int main(int argc, char** argv) { return engine::run_headless(argc, argv, halvir::game_start); }

// The game: opens the window and runs Halvir in it. The game takes no
// command-line options; the headless runner is the program with options.
#include <cstdio>

#include "engine/sdl_window.h"
#include "framework/game_start.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "halvir: unknown option '%s' (the game takes no options)\n", argv[1]);
        return 2;
    }
    return engine::run_window(halvir::game_start);
}

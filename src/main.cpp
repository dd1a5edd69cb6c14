// The game: opens the window and runs Halvir in it. The game takes no
// command-line options; the headless runner is the program with options.
#include <cstdio>

#include "engine/sdl_window.h"
#include "engine/utf8.h"
#include "framework/game_start.h"

int main(int argc, char** argv) {
    if (argc > 1) {
        std::fprintf(stderr, "halvir: unknown option %s (the game takes no options)\n",
                     engine::quoted_token(argv[1]).c_str());
        return 2;
    }
    return engine::run_window(halvir::game_start);
}

#!/usr/bin/env bash
# Installs what is missing, builds the game and its headless runner in
# Release and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
halvir_install_missing
cmake -S . -B build/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVIR_TESTS=OFF -DHALVIR_BENCH=OFF >/dev/null
cmake --build build/game --target halvir halvir-headless
exec build/game/halvir "$@"

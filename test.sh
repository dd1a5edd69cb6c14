#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the suites
# in Release and again under AddressSanitizer and UndefinedBehaviorSanitizer,
# then one short pass of each benchmark so they keep building and running.
# With CI=true, each fuzz target also runs for 30 s (tools/fuzz.sh), beside
# the sanitizer suites, whose long whole-fight runs leave most cores idle.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
halvir_install_missing

jobs=$(nproc)
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVIR_TESTS=ON -DHALVIR_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs"
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALVIR_SANITIZE=ON -DHALVIR_TESTS=ON -DHALVIR_BENCH=OFF >/dev/null
cmake --build build/sanitize -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
echo "== tests (Release)"
ctest --test-dir build/release --no-tests=error --output-on-failure -j "$jobs"
fuzz_pid=""
if [ "${CI:-}" = true ]; then
    mkdir -p build
    HALVIR_JOBS="$jobs" tools/fuzz.sh --seconds 30 >build/fuzz.log 2>&1 &
    fuzz_pid=$!
fi
echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer)"
ctest --test-dir build/sanitize --no-tests=error --output-on-failure -j "$jobs"

echo "== benchmarks (one short pass)"
# render_compare (ours beside SDL2's software renderer) is built with the window.
for bench in build/release/*_bench build/release/render_compare; do
    if [ -x "$bench" ]; then "$bench" --benchmark_min_time=0.05; fi
done

if [ -n "$fuzz_pid" ]; then
    echo "== fuzz targets (30 s each)"
    fuzz_status=0
    wait "$fuzz_pid" || fuzz_status=$?
    cat build/fuzz.log
    [ "$fuzz_status" -eq 0 ] || { echo "fuzz targets failed (status $fuzz_status)"; exit 1; }
fi

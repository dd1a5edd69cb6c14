#!/usr/bin/env bash
# The long soak, run by hand (about two hours with four processes; the
# suites run its short form, tests/game/soak_test.cpp at its default sizes,
# in every ./test.sh):
#   tools/soak.sh [--seeds N] [--restarts N] [-j J]
# 1. N seeds (default 100) of random keyboard input over the whole fight
#    with dying off, in the AddressSanitizer + UndefinedBehaviorSanitizer
#    build, shared among J processes (default 4): no report, and the fight
#    plays to its end.
# 2. N restarts (default 1,000), F2 at a random frame within the fight's
#    first 3,000, in the Release build: live instances, animation records,
#    the game's lists and resident memory flat from the 10th restart on
#    (the lists of waves and text boxes keep stale ids: only counted); the
#    figures are printed at the end.
# Builds build/release and build/sanitize first, as test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=100 restarts=1000 workers=4
while [ $# -gt 0 ]; do
    case "$1" in
        --seeds) seeds="$2"; shift 2 ;;
        --restarts) restarts="$2"; shift 2 ;;
        -j) workers="$2"; shift 2 ;;
        -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
        *) echo "soak.sh: unknown argument $1" >&2; exit 2 ;;
    esac
done

jobs=${HALVIR_JOBS:-$(nproc)}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DHALVIR_TESTS=ON -DHALVIR_BENCH=ON >/dev/null
cmake --build build/release -j "$jobs" --target game_tests
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DHALVIR_SANITIZE=ON -DHALVIR_TESTS=ON -DHALVIR_BENCH=OFF >/dev/null
cmake --build build/sanitize -j "$jobs" --target game_tests

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p build/soak
rm -f build/soak/seeds-*.log build/soak/restarts.log
status=0
start=$SECONDS
echo "== $seeds seeds of random input over the whole fight (sanitizers, $workers processes)"
per=$(( (seeds + workers - 1) / workers ))
pids=()
for ((w = 0; w < workers; w++)); do
    first=$(( 1 + w * per ))
    count=$(( seeds - w * per < per ? seeds - w * per : per ))
    [ "$count" -le 0 ] && break
    HALVIR_SOAK_FIRST_SEED=$first HALVIR_SOAK_SEEDS=$count build/sanitize/game_tests \
        --gtest_filter='Soak.RandomInput*' >"build/soak/seeds-$first.log" 2>&1 &
    pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || status=1; done
grep -h -e 'OK \]' -e 'FAILED \]' -e 'Failure' -e 'ERROR' build/soak/seeds-*.log | sort | uniq -c
echo "   $(( SECONDS - start )) s"

start=$SECONDS
echo "== $restarts restarts"
HALVIR_SOAK_RESTARTS=$restarts build/release/game_tests --gtest_filter='Soak.Restarts*' \
    >build/soak/restarts.log 2>&1 || status=1
grep -e '^restarts' -e 'OK \]' -e 'FAILED \]' build/soak/restarts.log
echo "   $(( SECONDS - start )) s"
[ $status -eq 0 ] && echo "soak passed" || echo "soak FAILED: see build/soak/"
exit $status

#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/*_fuzz.cpp) with clang, its fuzzer and
# AddressSanitizer + UndefinedBehaviorSanitizer in build/fuzz, and runs each:
#   tools/fuzz.sh                  every target for 30 s (what CI runs)
#   tools/fuzz.sh --seconds S      every target for S seconds
#   tools/fuzz.sh --runs N [-j J]  every target for N executions in all,
#                                  shared among J parallel workers (default 1)
#   ... TARGET...                  only the named targets (text_markup, ini,
#                                  input_script)
# An input counts as a hang past 1 s. Seeds come from fuzz/corpus/TARGET; the
# inputs found go to build/fuzz/corpus/TARGET, so the seeds stay small, and a
# failing input to build/fuzz/artifacts/ (workers log in build/fuzz/logs). Exits non-zero when any target
# finds a crash, a hang or a sanitizer report. Needs clang and its fuzzer
# runtime (tools/install-deps.sh installs them); the game itself is built
# with the usual compiler by test.sh and run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30 runs="" workers=1 targets=()
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        --runs) runs="$2"; shift 2 ;;
        -j) workers="$2"; shift 2 ;;
        -h|--help) sed -n '2,15p' "$0"; exit 0 ;;
        -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
        *) targets+=("$1"); shift ;;
    esac
done
[ ${#targets[@]} -eq 0 ] && targets=(text_markup ini input_script)

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DHALVIR_FUZZ=ON -DHALVIR_TESTS=OFF -DHALVIR_BENCH=OFF -DHALVIR_WINDOW=OFF >/dev/null
cmake --build build/fuzz -j "${HALVIR_JOBS:-$(nproc)}"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
root=$PWD
status=0
for t in "${targets[@]}"; do
    bin=$root/build/fuzz/${t}_fuzz
    [ -x "$bin" ] || { echo "fuzz.sh: no target $t" >&2; exit 2; }
    mkdir -p "build/fuzz/corpus/$t" build/fuzz/artifacts build/fuzz/logs
    args=(-timeout=1 -rss_limit_mb=2048 -print_final_stats=1
          "-artifact_prefix=$root/build/fuzz/artifacts/$t-")
    [ -f "fuzz/$t.dict" ] && args+=("-dict=$root/fuzz/$t.dict")
    if [ -n "$runs" ]; then
        args+=("-runs=$(( (runs + workers - 1) / workers ))")
    else
        args+=("-max_total_time=$seconds")
    fi
    [ "$workers" -gt 1 ] && args+=("-jobs=$workers" "-workers=$workers")
    echo "== fuzzing $t"
    set +e
    # Workers log to build/fuzz/logs/fuzz-N.log; one target prints here.
    (cd build/fuzz/logs && "$bin" "${args[@]}" "$root/build/fuzz/corpus/$t" "$root/fuzz/corpus/$t") 2>&1 |
        grep -v -e '^#[0-9]*.*\(NEW\|REDUCE\|pulse\)' -e '^"' -e 'dictionary\. #*$'
    code=${PIPESTATUS[0]}
    set -e
    [ "$code" -eq 0 ] || { echo "fuzz.sh: $t failed (status $code)"; status=1; }
done
exit $status

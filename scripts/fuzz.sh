#!/bin/sh
# Builds the libFuzzer targets (fuzz/targets/*.cpp) with clang and the address and undefined-behaviour
# sanitizers, replays every input that once broke a target (fuzz/regressions/<target>/), then fuzzes each
# target for FUZZ_SECONDS seconds (default 30) starting from its seed corpus (fuzz/corpus/<target>/).
# A new crash or broken property is kept under fuzz/regressions/<target>/ and fails the run.
set -eu
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-30}"
build="${FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${FUZZ_BUILD_JOBS:-2}"

targets=""
for source in fuzz/targets/*.cpp; do
    targets="$targets $(basename "$source" .cpp)"
done

cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVEK_FUZZ=ON -DVEK_TESTS=OFF -DVEK_SANITIZE=OFF >/dev/null
for target in $targets; do
    cmake --build "$build" -j"$jobs" --target "fuzz_$target"
done

# Leaks inside system libraries are not the program's; the rest are reported.
LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0"
export LSAN_OPTIONS

# The settings-file target saves a file for every input; on a memory file system the saves cost no disk
# flushes.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    TMPDIR=/dev/shm
    export TMPDIR
fi

status=0
for target in $targets; do
    fuzzer="$build/bin/fuzz_$target"
    regressions="fuzz/regressions/$target"
    mkdir -p "$regressions"

    if [ -n "$(ls -A "$regressions")" ]; then
        echo "== $target: replaying $(ls -A "$regressions" | wc -l) kept inputs"
        if ! "$fuzzer" "$regressions"/*; then
            echo "== $target: a kept input still fails" >&2
            status=1
        fi
    fi

    work=$(mktemp -d)
    findings=$(mktemp -d)
    echo "== $target: fuzzing for $seconds s"
    if "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings/" \
        "$work" "fuzz/corpus/$target"; then
        :
    else
        echo "== $target: failed; the input is kept in $regressions" >&2
        cp "$findings"/* "$regressions"/ 2>/dev/null || true
        status=1
    fi
    rm -rf "$work" "$findings"
done
exit $status

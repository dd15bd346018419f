#!/bin/sh
# Builds the benchmarks in a Release folder and runs them: one table of every speed and memory goal against
# its floor, measured in one run. The generated databases go to $VEK_BENCH_DATA (made once, then reused).
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=ON
cmake --build build-rel -j"$(nproc)" --target vek_bench
exec build-rel/bin/vek_bench

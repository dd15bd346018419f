#!/bin/sh
# Builds the benchmarks in a Release folder and runs them: one table of every speed and memory goal against
# its floor, measured in one run, on the local file and on the MariaDB test server. The generated databases go
# to $VEK_BENCH_DATA (made once, then reused), their copies to the test server. Arguments name groups to run.
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=ON
cmake --build build-rel -j"$(nproc)" --target vek_bench
# The server group runs on the test server, as the tests do.
. scripts/start-mariadb.sh
exec build-rel/bin/vek_bench "$@"

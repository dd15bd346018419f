#!/bin/sh
# Builds the program and its tests with the address and undefined-behaviour sanitizers, warnings as errors,
# and runs the whole test suite.
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DVEK_TESTS=ON -DVEK_SANITIZE=ON -DVEK_WERROR=ON
cmake --build build-test -j"$(nproc)"
# The database settings tests need a real MariaDB server on 127.0.0.1, the cluster tests a Galera cluster.
. scripts/start-mariadb.sh
. scripts/start-galera.sh
cd build-test
QT_QPA_PLATFORM=offscreen ctest --output-on-failure
cd ..
# Short fuzzing runs of the readers of outside input (FUZZ_SECONDS per target, default 30).
scripts/fuzz.sh

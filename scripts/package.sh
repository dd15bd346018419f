#!/bin/sh
# Builds the Debian package of the program and its database tool in build-deb/ and prints the package's path.
# Install it with: sudo apt-get install ./build-deb/vek-urenregistratie_VERSION_ARCH.deb
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh package >&2
# Installed under /usr: the program knows the folder it is installed to (its users' settings go to their own
# folders, see the README).
cmake -S . -B build-deb -DCMAKE_BUILD_TYPE=Release -DVEK_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr >&2
cmake --build build-deb -j"$(nproc)" >&2
rm -f build-deb/*.deb
(cd build-deb && cpack -G DEB) >&2
ls "$PWD"/build-deb/*.deb

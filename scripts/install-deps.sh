#!/bin/sh
# Installs the Debian 12 packages the program and its tests need, only those still missing.
set -eu

PACKAGES="
cmake
g++
make
qt6-base-dev
qt6-svg-dev
qt6-qpa-plugins
libqt6sql6-sqlite
libqt6sql6-mysql
qt6-translations-l10n
libxlsxwriter-dev
libsqlite3-dev
libmariadb-dev
zlib1g-dev
pkg-config
poppler-utils
unzip
mariadb-server
mariadb-client
libgl-dev
fonts-liberation2
xvfb
xauth
e2fsprogs
clang
libclang-rt-14-dev
"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
echo "Installing:$missing"
$SUDO apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing

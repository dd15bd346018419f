#!/bin/sh
# Installs the Debian 12 packages still missing for what the arguments name; with no argument, for everything.
#   run      build the program and run it (scripts/run.sh)
#   display  a virtual screen, to run the program where there is no display
#   package  build the Debian package and check its files (scripts/package.sh)
#   test     build and run every test, fuzz target and benchmark (scripts/test.sh)
set -eu

# The build, and what the program loads at run time: Qt's platform plugins, its SQLite and MySQL drivers, Qt's own
# translations, the font the reports are laid out in and the one they draw emoji and symbols with. The MariaDB client
# library and OpenSSL: the program checks a server's TLS certificate through them.
RUN_PACKAGES="
cmake
g++
make
pkg-config
qt6-base-dev
qt6-svg-dev
libgl-dev
libxlsxwriter-dev
libsqlite3-dev
libmariadb-dev
libssl-dev
zlib1g-dev
qt6-qpa-plugins
libqt6sql6-sqlite
libqt6sql6-mysql
qt6-translations-l10n
fonts-liberation2
fonts-symbola
"
DISPLAY_PACKAGES="
xvfb
xauth
"
# dpkg-shlibdeps and file work out the package's dependencies; the rest check its desktop files and manuals.
PACKAGE_PACKAGES="
dpkg-dev
file
desktop-file-utils
appstream
man-db
"
# The tests also check the packaging files. The MariaDB test server and its three-node Galera cluster (with rsync
# and ss for a node's state transfer), openssl for the test server's certificates, PDF and spreadsheet readers,
# chattr for read-only files, clang for the fuzz targets, a desktop's platform theme that sets a font of its
# own (qt6ct), and Python, whose csv module reads the exported CSV files back.
TEST_PACKAGES="
$RUN_PACKAGES
$PACKAGE_PACKAGES
openssl
poppler-utils
unzip
python3
mariadb-server
mariadb-client
galera-4
rsync
iproute2
e2fsprogs
clang
libclang-rt-14-dev
qt6ct
"

if [ $# -eq 0 ]; then
    set -- run display package test
fi
wanted=""
for group in "$@"; do
    case "$group" in
    run) wanted="$wanted $RUN_PACKAGES" ;;
    display) wanted="$wanted $DISPLAY_PACKAGES" ;;
    package) wanted="$wanted $RUN_PACKAGES $PACKAGE_PACKAGES" ;;
    test) wanted="$wanted $TEST_PACKAGES" ;;
    *)
        echo "install-deps.sh: unknown group $group (run, display, package or test)" >&2
        exit 2
        ;;
    esac
done

missing=""
for package in $wanted; do
    case " $missing " in *" $package "*) continue ;; esac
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

#!/bin/sh
# Builds the program, prepares a database with demo data and a settings file beside it (only when they are
# absent) and starts it; under Xvfb when there is no display.
set -eu
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEK_TESTS=OFF
cmake --build build -j"$(nproc)"

BIN="$PWD/build/bin"
DATABASE="$BIN/VEK Rozuvadovazivad.db"
SETTINGS="$BIN/VEK_Urenregistratie.ini"
if [ ! -e "$DATABASE" ]; then
    "$BIN/vek-database" create "$DATABASE" --demo
fi
if [ ! -e "$SETTINGS" ]; then
    printf '[Database_sqlite]\nDatabasefile=%s\n' "$DATABASE" > "$SETTINGS"
    echo "wrote $SETTINGS"
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$BIN/vek-urenregistratie"
fi
echo "No display found: starting the program under Xvfb (a virtual screen, so nothing appears on this terminal)."
exec xvfb-run -a -s "-screen 0 1600x1000x24" "$BIN/vek-urenregistratie"

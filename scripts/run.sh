#!/bin/sh
# Installs what building and running the program needs, builds it, prepares a database with demo data and a
# settings file (only when they are absent) and starts it; under Xvfb when there is no display. The database lies
# in data/ (ignored by git), outside the build folder, so that deleting build/ never deletes hours.
set -eu
cd "$(dirname "$0")/.."

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    scripts/install-deps.sh run
else
    scripts/install-deps.sh run display
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEK_TESTS=OFF
cmake --build build -j"$(nproc)"

BIN="$PWD/build/bin"
DATA="$PWD/data"
DATABASE="$DATA/VEK Rozuvadovazivad.db"
SETTINGS="$BIN/VEK_Urenregistratie.ini"

# Earlier versions of this script kept the database in the build folder: it moves out, and the settings follow.
OLD_DATABASE="$BIN/VEK Rozuvadovazivad.db"
if [ -e "$OLD_DATABASE" ] && [ ! -e "$DATABASE" ]; then
    mkdir -p "$DATA"
    # SQLite's write-ahead log and its index, left beside the file by a program that did not close it, go along.
    for suffix in "" -wal -shm; do
        if [ -e "$OLD_DATABASE$suffix" ]; then
            mv "$OLD_DATABASE$suffix" "$DATABASE$suffix"
        fi
    done
    echo "moved the database to $DATABASE"
    if [ -e "$SETTINGS" ]; then
        awk -v old="Databasefile=$OLD_DATABASE" -v new="Databasefile=$DATABASE" \
            '{ line = $0; sub(/\r$/, "", line); if (line == old) print new; else print }' "$SETTINGS" > "$SETTINGS.new"
        mv "$SETTINGS.new" "$SETTINGS"
    fi
fi

if [ ! -e "$DATABASE" ]; then
    mkdir -p "$DATA"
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

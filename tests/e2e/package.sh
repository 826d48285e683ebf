#!/usr/bin/env bash
# timeout: 1500
# The Debian package as a player meets it: scripts/package builds it; it installs on this
# machine with dpkg; its desktop entry and metainfo pass their validators; the entry's
# command (/usr/games/tarnholm), started in an unrelated folder, reaches the main menu; and
# removing the package leaves none of its files behind. Installing needs root: as another
# user the run is skipped. Runs on one machine take turns (dpkg is the machine's).
# Usage: package.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/package"
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing a Debian package needs root"
    exit 77
fi
. "$source/tests/e2e/lib/run.sh"

app_id=org.tarnholm.Tarnholm
elsewhere="$out/elsewhere"
rm -rf "$elsewhere" "$out/files.txt"
mkdir -p "$elsewhere/runtime" "$elsewhere/data" "$elsewhere/config" "$elsewhere/state"
chmod 700 "$elsewhere/runtime"
unset TARNHOLM_DATA

deb=$("$source/scripts/package" "${E2E_BUILD_JOBS:-4}" 2>"$out/package.log" | tail -n 1) ||
    fail "scripts/package failed: $(tail -20 "$out/package.log")"
[ -s "$deb" ] || fail "scripts/package made no package"
dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "the package does not depend on SDL"
echo "ok: scripts/package made $(basename "$deb")"

exec 8>/tmp/tarnholm-package-e2e.lock
flock -w 1200 8 || fail "another run kept the package lock"
installed_by_us=""
remove_package() {
    if [ -n "$installed_by_us" ]; then
        dpkg --purge tarnholm >/dev/null 2>&1 || true
    fi
}
trap 'cleanup; remove_package' EXIT

dpkg -i "$deb" >"$out/dpkg.log" 2>&1 || fail "dpkg -i failed: $(cat "$out/dpkg.log")"
installed_by_us=yes
dpkg-query -L tarnholm >"$out/files.txt"
desktop="/usr/share/applications/$app_id.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused the entry"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" >"$out/appstream.log" 2>&1 ||
    fail "appstreamcli refused the metainfo: $(cat "$out/appstream.log")"
command=$(sed -n 's/^Exec=//p' "$desktop")
[ "$command" = /usr/games/tarnholm ] || fail "the desktop entry starts '$command'"
echo "ok: the package installs with a valid desktop entry and metainfo"

start_display
(cd "$elsewhere" && exec env XDG_RUNTIME_DIR="$elsewhere/runtime" XDG_DATA_HOME="$elsewhere/data" \
    XDG_CONFIG_HOME="$elsewhere/config" XDG_STATE_HOME="$elsewhere/state" SDL_AUDIODRIVER=dummy \
    "$command") >>"$out/game.log" 2>&1 &
game_pid=$!
window=$(wait_for_window) || fail "no window"
wait_for_lit "$window" 200x35+50+150 0.01 "$out/main_menu.png" || fail "the main menu was not drawn"
"$out/close_window" "$window"
wait_until "the game to end" game_ended || fail "closing the window: the game did not end"
code=0
wait "$game_pid" || code=$?
game_pid=""
[ "$code" -eq 0 ] || fail "closing the window: exit code $code, expected 0"
grep -qx "data: /usr/share/tarnholm" "$elsewhere"/state/Tarnholm/*.log || fail "the log does not name /usr/share/tarnholm"
echo "ok: $command starts from another folder and reaches the main menu"

dpkg --purge tarnholm >"$out/dpkg.log" 2>&1 || fail "removing the package failed: $(cat "$out/dpkg.log")"
installed_by_us=""
if dpkg-query -W -f='${Status}' tarnholm 2>/dev/null | grep -q "installed"; then
    fail "the package is still installed"
fi
left=0
while IFS= read -r path; do
    if [ -f "$path" ] || [ -L "$path" ]; then
        echo "left behind: $path" >&2
        left=$((left + 1))
    fi
done <"$out/files.txt"
[ "$left" -eq 0 ] || fail "$left files stayed after removal"
[ ! -e /usr/share/tarnholm ] || fail "/usr/share/tarnholm stayed after removal"
echo "ok: removing the package leaves nothing behind"

check_game_leaks

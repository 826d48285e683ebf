#!/usr/bin/env bash
# The command line as a user types it: --help and --version print and end with 0, an option
# the game does not know prints the usage on stderr and ends with 2. None of them needs a
# display or opens a window.
# Usage: command_line.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
out="$3/command_line"
mkdir -p "$out"

fail() {
    echo "FAIL: $*" >&2
    for log in "$out"/*.out "$out"/*.err; do
        echo "--- $log:" >&2
        cat "$log" >&2 || true
    done
    exit 1
}

# run NAME ARGUMENTS...: runs the game headless from an empty folder, sets $code.
run() {
    local name="$1"
    shift
    code=0
    (cd "$out" && env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$out" \
        timeout 30 "$game" "$@") >"$out/$name.out" 2>"$out/$name.err" || code=$?
}

run help --help
[ "$code" -eq 0 ] || fail "--help: exit code $code, expected 0"
grep -q "^Usage: tarnholm \[OPTION\]\.\.\.$" "$out/help.out" || fail "--help: no usage on stdout"
grep -q -- "--version" "$out/help.out" || fail "--help: --version is not listed"
[ ! -s "$out/help.err" ] || fail "--help: wrote to stderr"
echo "ok: --help prints the usage and ends with 0"

run version --version
[ "$code" -eq 0 ] || fail "--version: exit code $code, expected 0"
grep -Eq "^Tarnholm [0-9]+\.[0-9]+\.[0-9]+$" "$out/version.out" || fail "--version: no version on stdout"
echo "ok: --version prints $(cat "$out/version.out") and ends with 0"

run unknown --no-such-option
[ "$code" -eq 2 ] || fail "an unknown option: exit code $code, expected 2"
grep -q "^tarnholm: unknown option '--no-such-option'$" "$out/unknown.err" || fail "an unknown option: no message"
grep -q "^Usage: tarnholm" "$out/unknown.err" || fail "an unknown option: no usage on stderr"
[ ! -s "$out/unknown.out" ] || fail "an unknown option: wrote to stdout"
echo "ok: an unknown option prints the usage and ends with 2"

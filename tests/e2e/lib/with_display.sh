#!/usr/bin/env bash
# Runs a test program on a private virtual display with SDL's X11 driver, so that it draws
# through the accelerated renderer (Mesa's OpenGL) a player's game uses rather than the
# software renderer of the unit tests. Usage: with_display.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
. "$(dirname "$0")/xvfb.sh"
trap stop_display EXIT
start_display
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
unset SDL_RENDER_DRIVER
"$@"

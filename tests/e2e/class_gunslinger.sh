#!/usr/bin/env bash
# The Gunslinger end to end: walking, aiming, firing, pushing, the console and the HUD in the window
# and full screen (see lib/play_class.sh).
# Usage: class_gunslinger.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/class_gunslinger"
class_index=0
. "$source/tests/e2e/lib/play_class.sh"

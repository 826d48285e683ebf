#!/usr/bin/env bash
# The Medic end to end: walking, aiming, firing, pushing, the console and the HUD in the window
# and full screen (see lib/play_class.sh).
# Usage: class_medic.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/class_medic"
class_index=3
. "$source/tests/e2e/lib/play_class.sh"

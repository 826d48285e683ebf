#!/usr/bin/env bash
# The Brawler end to end: walking, aiming, firing, pushing, the console and the HUD in the window
# and full screen (see lib/play_class.sh).
# Usage: class_brawler.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
set -euo pipefail
game="$1"
source="$2"
out="$3/class_brawler"
class_index=2
. "$source/tests/e2e/lib/play_class.sh"

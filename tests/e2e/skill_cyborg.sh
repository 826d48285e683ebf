#!/usr/bin/env bash
# The Cyborg's nuke end to end at levels 1, 11 and 21, set with the developer console: the
# missile flies to the house wall on the right and bursts there, white, green, then the big
# blast (see lib/play_skill.sh).
# Usage: skill_cyborg.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
# timeout: 900
set -euo pipefail
game="$1"
source="$2"
out="$3/skill_cyborg"
class_index=4
wall=200x200+550+150
skill_check() {
    use_skill "$1" 700 250 10 0.1
    # (The view shakes, so the blast is told by its colours.) A white blast; a lime one; the
    # big blast's white-hot core inside its green ring.
    case "$1" in
    1) shows 1 "$wall" 'white > 300 && lime < 100' || fail "no white blast at level 1" ;;
    11) shows 11 "$wall" 'lime > 1500 && white < 100' || fail "no green blast at level 11" ;;
    21) shows 21 "$wall" 'white > 300 && lime > 300' || fail "no big blast at level 21" ;;
    esac
}
. "$source/tests/e2e/lib/play_skill.sh"
play_skill_at_levels

#!/usr/bin/env bash
# The Sniper's laser end to end at levels 1, 11 and 21, set with the developer console: a
# white beam, a green one, and the magenta big blast, along the way the sniper faces (see
# lib/play_skill.sh).
# Usage: skill_sniper.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
# timeout: 900
set -euo pipefail
game="$1"
source="$2"
out="$3/skill_sniper"
class_index=1
# The beam's stretch over the road and the house to the right of the sniper.
beam=150x40+600+250
skill_check() {
    use_skill "$1" 700 276 6 0.2
    case "$1" in
    1) shows 1 "$beam" 'white > 60 && green < 20 && magenta < 20' || fail "no white beam at level 1" ;;
    11) shows 11 "$beam" 'green > 60 && white < 20 && magenta < 20' || fail "no green beam at level 11" ;;
    21) shows 21 "$beam" 'magenta > 300' || fail "no magenta blast at level 21" ;;
    esac
}
. "$source/tests/e2e/lib/play_skill.sh"
play_skill_at_levels

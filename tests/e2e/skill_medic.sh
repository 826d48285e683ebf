#!/usr/bin/env bash
# The Medic's ambulance end to end at levels 1, 11 and 21, set with the developer console: it
# drives left along the pointer's row; at level 11 it trails red crosses, at 21 it burns
# (see lib/play_skill.sh).
# Usage: skill_medic.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
# timeout: 900
set -euo pipefail
game="$1"
source="$2"
out="$3/skill_medic"
class_index=3
row=800x70+0+165
skill_check() {
    use_skill "$1" 650 200 16 0.05
    shows "$1" "$row" 'd > 0.05' || fail "no ambulance at level $1"
    # Only the burning ambulance trails fire.
    if [ "$1" -eq 21 ]; then
        shows 21 "$row" 'flame > 500' || fail "the ambulance did not burn at level 21"
    elif shows "$1" "$row" 'flame > 100'; then
        fail "a burning ambulance at level $1"
    fi
}
. "$source/tests/e2e/lib/play_skill.sh"
# The fire of the burning ambulance's trail.
colours="$colours flame=rgb(255,214,80)/20%"
play_skill_at_levels

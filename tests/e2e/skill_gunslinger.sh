#!/usr/bin/env bash
# The Gunslinger's bullet storm end to end at levels 1, 11 and 21, set with the developer
# console: the gunslinger spins firing all round; from level 11 a whirlwind turns round it
# (see lib/play_skill.sh).
# Usage: skill_gunslinger.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
# timeout: 900
set -euo pipefail
game="$1"
source="$2"
out="$3/skill_gunslinger"
class_index=0
# The gunslinger and the whirlwind round it, whose pale streaks the road never has.
around=128x128+304+212
whirlwind='white > 200'
skill_check() {
    use_skill "$1" 700 276 8 0.2
    shows "$1" "$around" 'd > 0.05' || fail "the gunslinger did not spin at level $1"
    if [ "$1" -eq 1 ]; then
        if shows 1 "$around" "$whirlwind"; then
            fail "a whirlwind at level 1"
        fi
    else
        shows "$1" "$around" "$whirlwind" || fail "no whirlwind at level $1"
    fi
}
. "$source/tests/e2e/lib/play_skill.sh"
play_skill_at_levels

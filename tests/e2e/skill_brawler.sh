#!/usr/bin/env bash
# The Brawler's chainsaw end to end at levels 1, 11 and 21, set with the developer console:
# the arm swings and three saws fly toward the pointer (see lib/play_skill.sh).
# Usage: skill_brawler.sh GAME_BINARY SOURCE_DIR OUTPUT_DIR
# timeout: 900
set -euo pipefail
game="$1"
source="$2"
out="$3/skill_brawler"
class_index=2
ahead=250x100+420+226
skill_check() {
    use_skill "$1" 650 276 8 0.05
    shows "$1" "$ahead" 'd > 0.015' || fail "no saws at level $1"
}
. "$source/tests/e2e/lib/play_skill.sh"
play_skill_at_levels

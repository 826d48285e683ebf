/*
 * Picks the hostile character to fight in one pass over the candidates. It keeps the best attacker
 * and the best other target apart, so any attacker in reach wins over a nearer enemy that is not
 * attacking.
 */
#include "bot/TargetChoice.h"

#include <cmath>

namespace {

// Whether a is a better target than b, both of the same kind (attacking or not).
bool Better(const TargetCandidate& a, const TargetCandidate& b) {
    // At distances 100 and 150 the gap of 50 is within 64, so the farther one wins if it has less
    // health.
    if (std::fabs(a.distance - b.distance) <= kSameDistance) {
        if (a.healthFraction != b.healthFraction) {
            return a.healthFraction < b.healthFraction;
        }
    }
    return a.distance < b.distance;
}

}  // namespace

std::optional<size_t> ChooseTarget(std::span<const TargetCandidate> candidates, const TargetRules& rules) {
    std::optional<size_t> attacker;
    std::optional<size_t> other;
    for (size_t i = 0; i < candidates.size(); ++i) {
        const TargetCandidate& candidate = candidates[i];
        // A NaN or infinite distance cannot be ranked, so that candidate is skipped.
        if (candidate.gone || !std::isfinite(candidate.distance)) {
            continue;
        }
        if (candidate.attacking) {
            if (candidate.distance <= rules.defendDistance &&
                (!attacker || Better(candidate, candidates[*attacker]))) {
                attacker = i;
            }
        } else if (!candidate.boss && candidate.distance <= rules.seekDistance &&
                   (!other || Better(candidate, candidates[*other]))) {
            other = i;
        }
    }
    return attacker ? attacker : other;
}

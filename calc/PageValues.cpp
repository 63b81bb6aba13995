#include "calc/PageValues.h"

#include "calc/Binomial.h"
#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"
#include "calc/RoundingBound.h"
#include "calc/TrueProbability.h"

// The page shows its own arithmetic's values, and its faults; only a value that
// its rounding cannot explain gives way to the true probability.

PageOutcome BinomialPageValues(std::int32_t n, std::int32_t k, double p, LongWork work) {
    const FloatEnvironment environment;
    PageOutcome outcome = BinomialPrescribed(n, k, p, work);
    if (outcome.error) return outcome;
    const PageValues truth = TrueBinomial(n, k, p);
    outcome.values = SoundValues(outcome.values, truth, BinomialRoundingBound(n, k, p, truth));
    return outcome;
}

PageOutcome HypergeometricPageValues(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m,
                                     LongWork work) {
    const FloatEnvironment environment;
    PageOutcome outcome = HypergeometricPrescribed(N, n, M, m, work);
    if (outcome.error) return outcome;
    const PageValues truth = TrueHypergeometric(N, n, M, m);
    outcome.values = SoundValues(outcome.values, truth, HypergeometricRoundingBound(N, n, M, m, truth));
    return outcome;
}

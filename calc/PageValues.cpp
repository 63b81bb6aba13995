#include "calc/PageValues.h"

#include "calc/Binomial.h"
#include "calc/FloatEnvironment.h"
#include "calc/Hypergeometric.h"

PageOutcome BinomialPageValues(std::int32_t n, std::int32_t k, double p) {
    const FloatEnvironment environment;
    return BinomialPrescribed(n, k, p);
}

PageOutcome HypergeometricPageValues(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m) {
    const FloatEnvironment environment;
    return HypergeometricPrescribed(N, n, M, m);
}

#include "calc/PageValues.h"

// Placeholder until the arithmetic lands.
PageOutcome BinomialPageValues(std::int32_t, std::int32_t, double) { return {}; }
PageOutcome HypergeometricPageValues(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return {}; }

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "calc/Extended.h"

// The walk behind every power of the binomial arithmetic: r <- double(r * x),
// the product formed in extended and then rounded to a double, step after
// step. Once a step gives the same bits back (a power fallen to zero or stuck
// at a subnormal), every further step does too, so the walk ends there.

namespace powerwalk {

// One step: double(r * x), the product formed in extended.
inline double Step(double r, double x) { return static_cast<double>(Extended(r) * Extended(x)); }

// How the steps are taken. Both give the very same bits.
enum class Kernel {
    Extended,  // every step in the extended type (Extended.h)
    Fused,     // double products checked with a fused multiply-add; needs FMA
};

// The kernels this processor can run, Extended first.
std::vector<Kernel> AvailableKernels();

// r after `steps` steps of the walk, with the fastest kernel available.
double Walk(double r, double x, std::int64_t steps);

// The same with the given kernel, which must be available.
double Walk(Kernel kernel, double r, double x, std::int64_t steps);

}  // namespace powerwalk

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfenv>
#include <cfloat>
#include <optional>
#include <type_traits>
#include <utility>

// The calculators' arithmetic is that of the x87 extended format: long double
// must be it, with its 64-bit significand (GCC on x86-64).
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit extended format");

// Gives a calculation the arithmetic it is built on -- x87 extended
// precision, round to nearest, every exception masked and no flag raised -- and
// leaves the caller's settings with no flag raised when it ends, whatever
// happened inside. Keep the guarded arithmetic in another translation unit than
// the guard's scope, so that no operation can be moved across it; for
// arithmetic in the caller's own unit, use UnderFloatEnvironment.
class FloatEnvironment {
public:
    FloatEnvironment();
    ~FloatEnvironment();
    FloatEnvironment(const FloatEnvironment&) = delete;
    FloatEnvironment& operator=(const FloatEnvironment&) = delete;

private:
    std::fenv_t saved_;
};

// Calls work(context) under a FloatEnvironment held in FloatEnvironment.cpp.
void CallUnderFloatEnvironment(void (*work)(void*), void* context);

// work() under a FloatEnvironment whose scope lies in another translation unit:
// the call crosses into it and back, so none of work's operations can be moved
// out of the guard, wherever work is written.
template <class Work>
std::invoke_result_t<Work> UnderFloatEnvironment(Work work) {
    std::optional<std::invoke_result_t<Work>> result;
    auto call = [&] { result.emplace(work()); };
    CallUnderFloatEnvironment([](void* context) { (*static_cast<decltype(call)*>(context))(); }, &call);
    return std::move(*result);
}

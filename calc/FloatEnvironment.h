// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cfenv>
#include <optional>
#include <type_traits>
#include <utility>

// Gives a calculation the arithmetic it is built on -- x87 extended
// precision where the x87 unit computes (Extended.h), round to nearest, every
// exception masked and no flag raised, the software format's flags too -- and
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

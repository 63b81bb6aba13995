// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/FloatEnvironment.h"

#include <fpu_control.h>

namespace {

// 64-bit significand for every x87 operation, whatever the caller set.
void UseExtendedPrecision() {
    fpu_control_t word;
    _FPU_GETCW(word);
    word |= _FPU_EXTENDED;  // both precision-control bits set
    _FPU_SETCW(word);
}

}  // namespace

FloatEnvironment::FloatEnvironment() {
    std::feholdexcept(&saved_);
    std::fesetround(FE_TONEAREST);
    UseExtendedPrecision();
}

FloatEnvironment::~FloatEnvironment() {
    std::fesetenv(&saved_);
    std::feclearexcept(FE_ALL_EXCEPT);
}

void CallUnderFloatEnvironment(void (*work)(void*), void* context) {
    const FloatEnvironment environment;
    work(context);
}

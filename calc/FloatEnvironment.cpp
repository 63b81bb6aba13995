// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/FloatEnvironment.h"

#include "calc/Extended.h"

#if defined(__x86_64__) || defined(__i386__)
#include "calc/X87ControlWord.h"
#endif

namespace {

// 64-bit significand for every x87 operation, whatever the caller set; the
// software format always has it.
void UseExtendedPrecision() {
#if defined(__x86_64__) || defined(__i386__)
    fpu_control_t word;
    _FPU_GETCW(word);
    word |= _FPU_EXTENDED;  // both precision-control bits set
    _FPU_SETCW(word);
#endif
}

}  // namespace

FloatEnvironment::FloatEnvironment() {
    std::feholdexcept(&saved_);
    std::fesetround(FE_TONEAREST);
    UseExtendedPrecision();
    SoftExtended::ClearFlags();
}

FloatEnvironment::~FloatEnvironment() {
    std::fesetenv(&saved_);
    std::feclearexcept(FE_ALL_EXCEPT);
    SoftExtended::ClearFlags();
}

void CallUnderFloatEnvironment(void (*work)(void*), void* context) {
    const FloatEnvironment environment;
    work(context);
}

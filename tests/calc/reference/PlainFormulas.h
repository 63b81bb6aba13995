// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculator's arithmetic written out step by step, every power, coefficient
// and ratio rebuilt from scratch: the reference the fast version must match bit
// for bit. Faults are left to the arithmetic itself: with the overflow,
// division-by-zero and invalid-operation traps unmasked (the x87 unit's, or the
// software format's), the first faulting operation ends the calculation, as a fault ends it on the page. Shared by the
// tests and the benchmarks through the library bollenspind_calc_reference. Keep these functions free of objects with
// destructors: a fault leaves them by a long jump.

#include <cfenv>
#include <csetjmp>
#include <csignal>
#include <cstdint>
#include <optional>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "calc/Checked.h"
#include "calc/Extended.h"
#include "calc/PageValues.h"

namespace plain {

// The formulas of the same names in calc/Binomial.h and calc/Hypergeometric.h,
// each loop in the order it has there; PowerWalk is the walk of PowerOf from any start r.
double PowerOf(double x, std::int32_t k);
double PowerWalk(double r, double x, std::int64_t k);
Extended BinomCoefficient(std::int32_t a0, std::int32_t b, std::int32_t n);
Extended BinomPartialSum(std::int32_t a0, std::int32_t b, std::int32_t n, double p);
Extended BinomCumulative(std::int32_t n, std::int32_t k, double p);
PageValues BinomialPageValues(std::int32_t n, std::int32_t k, double p);
Extended HypProbZero(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p);
Extended HypRatio(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p);
Extended HypRatioSum(std::int32_t a0, std::int32_t b, std::int32_t c, std::int32_t N, double p);
Extended HypCumulative(std::int32_t N, std::int32_t n, std::int32_t m, double p);
PageValues HypergeometricPageValues(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m);

// ---- running a calculation with the traps unmasked ----

inline volatile std::sig_atomic_t trapCode = 0;

#ifdef _WIN32
// Windows reports a floating-point fault to a vectored exception handler with the faulting
// thread's context. The handler reads the fault from it as Linux does for si_code (the raised
// and unmasked flags of the x87 unit and of SSE, invalid operation before division by zero
// before overflow; an SSE fault comes as "multiple traps"), masks the faults in it, and lets
// the thread go on in LeaveOnTrap, which jumps out as a signal handler would: by GCC's own
// long jump, which restores the registers and unwinds nothing (Windows' longjmp would unwind
// through the frame the handler made up). feenableexcept is glibc's: here the mask bits are
// cleared directly (FE_* are the x87 unit's bits; SSE's masks sit seven places higher).
inline void* trapExit[5];
#define BOLLENSPIND_TRAP_POINT() __builtin_setjmp(trapExit)
#define BOLLENSPIND_LEAVE_TRAP() __builtin_longjmp(trapExit, 1)
inline constexpr int kTrapOverflow = FE_OVERFLOW;
inline constexpr int kTrapDivisionByZero = FE_DIVBYZERO;
inline constexpr int kTrapInvalid = FE_INVALID;

[[noreturn]] inline void LeaveOnTrap() { BOLLENSPIND_LEAVE_TRAP(); }

inline LONG WINAPI CatchTrap(EXCEPTION_POINTERS* exception) {
    switch (exception->ExceptionRecord->ExceptionCode) {
    case STATUS_FLOAT_INVALID_OPERATION:
    case STATUS_FLOAT_DIVIDE_BY_ZERO:
    case STATUS_FLOAT_OVERFLOW:
    case STATUS_FLOAT_STACK_CHECK:
    case STATUS_FLOAT_MULTIPLE_TRAPS: break;
    default: return EXCEPTION_CONTINUE_SEARCH;
    }
    CONTEXT& context = *exception->ContextRecord;
    const unsigned x87 = context.FltSave.StatusWord & ~context.FltSave.ControlWord;
    const unsigned sse = context.MxCsr & ~(context.MxCsr >> 7);
    const unsigned raised = (x87 | sse) & (FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    trapCode = raised == 0                    ? 0
               : (raised & FE_INVALID) != 0   ? kTrapInvalid
               : (raised & FE_DIVBYZERO) != 0 ? kTrapDivisionByZero
                                              : kTrapOverflow;
    context.FltSave.StatusWord &= ~0x3f;
    context.FltSave.ControlWord |= 0x3f;
    context.MxCsr = (context.MxCsr & ~0x3fu) | 0x1f80u;
    // As if called: below the faulting frame, the stack aligned as at a function's entry.
    context.Rsp = ((context.Rsp - 512) & ~std::uint64_t{15}) - 8;
    context.Rip = reinterpret_cast<std::uint64_t>(&LeaveOnTrap);
    return EXCEPTION_CONTINUE_EXECUTION;
}

inline void feenableexcept(int excepts) {
    const unsigned bits = static_cast<unsigned>(excepts) & FE_ALL_EXCEPT;
    unsigned short control;
    asm volatile("fnstcw %0" : "=m"(control));
    control = static_cast<unsigned short>(control & ~bits);
    asm volatile("fldcw %0" : : "m"(control));
    unsigned sse;
    asm volatile("stmxcsr %0" : "=m"(sse));
    sse &= ~(bits << 7);
    asm volatile("ldmxcsr %0" : : "m"(sse));
}

struct TrapHandler {
    void* handler = AddVectoredExceptionHandler(1, CatchTrap);
    ~TrapHandler() { RemoveVectoredExceptionHandler(handler); }
};
#else
inline sigjmp_buf trapExit;
#define BOLLENSPIND_TRAP_POINT() sigsetjmp(trapExit, 1)
#define BOLLENSPIND_LEAVE_TRAP() siglongjmp(trapExit, 1)
inline constexpr int kTrapOverflow = FPE_FLTOVF;
inline constexpr int kTrapDivisionByZero = FPE_FLTDIV;
inline constexpr int kTrapInvalid = FPE_FLTINV;

extern "C" inline void LeaveOnTrap(int, siginfo_t* info, void*) {
    trapCode = info->si_code;
    BOLLENSPIND_LEAVE_TRAP();
}

struct TrapHandler {
    struct sigaction previous {};
    TrapHandler() {
        struct sigaction action {};
        action.sa_sigaction = LeaveOnTrap;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        sigaction(SIGFPE, &action, &previous);
    }
    ~TrapHandler() { sigaction(SIGFPE, &previous, nullptr); }
};
#endif

inline std::optional<FloatError> ErrorOfTrap(int code) {
    switch (code) {
    case kTrapOverflow: return FloatError::Overflow;
    case kTrapDivisionByZero: return FloatError::DivisionByZero;
    case kTrapInvalid: return FloatError::InvalidOperation;
    default: return std::nullopt;
    }
}

// Kept out of line, so that nothing of the calculation lives in the frame the
// long jump returns to.
template <class T, class F>
[[gnu::noinline]] T RunOutOfLine(F& compute) {
    return compute();
}

#ifndef BOLLENSPIND_X87_EXTENDED
// The software format's trap, with the signal's code for its fault.
inline void LeaveOnSoftTrap(unsigned flag) {
    trapCode = (flag & SoftExtended::kOverflow) != 0       ? kTrapOverflow
               : (flag & SoftExtended::kDivideByZero) != 0 ? kTrapDivisionByZero
                                                           : kTrapInvalid;
    BOLLENSPIND_LEAVE_TRAP();
}
#endif

// Runs compute() with the three traps unmasked. A trap lands in a fresh FPU
// state (the kernel's, for the handler); the caller's state is restored either way.
template <class T, class F>
Checked<T> Trapped(F compute) {
    std::fenv_t saved;
    std::fegetenv(&saved);
    const TrapHandler handler;

    Checked<T> outcome;
    if (BOLLENSPIND_TRAP_POINT() == 0) {
        std::feclearexcept(FE_ALL_EXCEPT);
#ifdef BOLLENSPIND_X87_EXTENDED
        feenableexcept(FE_OVERFLOW | FE_DIVBYZERO | FE_INVALID);
        const T value = RunOutOfLine<T>(compute);
        asm volatile("fwait");  // a fault of the last x87 operation is raised here
#else
        SoftExtended::SetFaultTrap(LeaveOnSoftTrap);
        const T value = RunOutOfLine<T>(compute);
#endif
        outcome.value = value;
    } else {
        // An unknown code would be a fault the calculator does not know; let it show.
        outcome.error = ErrorOfTrap(trapCode).value_or(FloatError::InvalidOperation);
    }
#ifndef BOLLENSPIND_X87_EXTENDED
    SoftExtended::SetFaultTrap(nullptr);
#endif
    std::fesetenv(&saved);
    std::feclearexcept(FE_ALL_EXCEPT);
    return outcome;
}

// The page's two values by the plain formulas, each run with the traps unmasked.
PageOutcome BinomialOutcome(std::int32_t n, std::int32_t k, double p);
PageOutcome HypergeometricOutcome(std::int32_t N, std::int32_t n, std::int32_t M, std::int32_t m);

}  // namespace plain

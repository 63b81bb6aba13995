// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The x87 unit's control word, read and set: glibc's <fpu_control.h>, and on Windows, whose
// C library has none, the two instructions that glibc's macros stand for.
#if __has_include(<fpu_control.h>)
#include <fpu_control.h>
#elif defined(_WIN32) && (defined(__x86_64__) || defined(__i386__))
using fpu_control_t = unsigned short;
// The precision-control field: 64-bit significand, 53-bit significand.
inline constexpr fpu_control_t _FPU_EXTENDED = 0x300;
inline constexpr fpu_control_t _FPU_DOUBLE = 0x200;
#define _FPU_GETCW(cw) __asm__ __volatile__("fnstcw %0" : "=m"(*&cw))
#define _FPU_SETCW(cw) __asm__ __volatile__("fldcw %0" : : "m"(*&cw))
#endif

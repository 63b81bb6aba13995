// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>

// A number for a German sentence: `digits` significant digits in the locale's notation, trailing
// zeros dropped; below 10^-4 and from 10^15 on as a power of ten with superscript digits
// ("6,1·10⁻³⁷"), never in E-notation. "–" for a value that is not finite.
QString SentenceNumber(double value, int digits, const QLocale& locale);

// The user's locale where it writes numbers with this decimal separator; else a locale that does
// (German for the comma, C for the point).
QLocale LocaleWithSeparator(const QString& separator);

// `decimals` fixed decimals with the locale's decimal separator, no group separators.
QString FixedNumber(double value, int decimals, const QLocale& locale);

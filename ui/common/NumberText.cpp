// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/NumberText.h"

#include <cmath>

namespace {

// Fixed notation up to these powers of ten.
constexpr int kSmallestFixed = -4;
constexpr int kLargestFixed = 14;

QString WithoutTrailingZeros(QString text, const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (!text.contains(point)) return text;
    while (text.endsWith('0')) text.chop(1);
    if (text.endsWith(point)) text.chop(point.size());
    return text;
}

QString Superscript(int exponent) {
    static const char16_t kDigits[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString text = exponent < 0 ? QString(QChar(u'⁻')) : QString();
    for (const QChar digit : QString::number(std::abs(exponent))) text += QChar(kDigits[digit.digitValue()]);
    return text;
}

}  // namespace

// The exponent and the mantissa come from one correctly rounded scientific text, so that a
// rounding that carries (9,96 to two digits) moves the exponent with it.
QString SentenceNumber(double value, int digits, const QLocale& locale) {
    if (!std::isfinite(value)) return QStringLiteral("–");
    if (value == 0) return QStringLiteral("0");
    const QString scientific = QString::number(value, 'e', digits - 1);
    const qsizetype e = scientific.indexOf('e');
    const int exponent = scientific.mid(e + 1).toInt();
    if (exponent >= kSmallestFixed && exponent <= kLargestFixed)
        return WithoutTrailingZeros(locale.toString(scientific.toDouble(), 'f', std::max(0, digits - 1 - exponent)),
                                    locale);
    QString mantissa = scientific.left(e);
    mantissa.replace('.', locale.decimalPoint());
    if (mantissa.startsWith('-')) mantissa.replace(0, 1, locale.negativeSign());
    return WithoutTrailingZeros(mantissa, locale) + QString::fromUtf8("·10") + Superscript(exponent);
}

QLocale LocaleWithSeparator(const QString& separator) {
    const QLocale system = QLocale::system();
    if (system.decimalPoint() == separator) return system;
    return separator == QStringLiteral(",") ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c();
}

QString FixedNumber(double value, int decimals, const QLocale& locale) {
    return QString::number(value, 'f', decimals).replace('.', locale.decimalPoint());
}

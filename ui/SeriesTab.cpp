// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/SeriesTab.h"

#include <QLocale>

#include "ui/PlanWindow.h"
#include "ui/SeriesTexts.h"
#include "ui/SeriesView.h"

namespace {

// The user's locale where it writes numbers with this separator; else a locale that does.
QLocale LocaleWithSeparator(const QString& separator) {
    const QLocale system = QLocale::system();
    if (system.decimalPoint() == separator) return system;
    return separator == QStringLiteral(",") ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c();
}

}  // namespace

void AddSeriesView(FormPruefplan& window, const QString& decimalSeparator) {
    auto* view = new SeriesView(LocaleWithSeparator(decimalSeparator));
    const auto follow = [&window, view] {
        if (const auto& input = window.Current()) view->SetPlan(input->plan.n, input->plan.c);
    };
    follow();
    QObject::connect(&window, &FormPruefplan::planChanged, view, follow);
    window.AddView(view, QString::fromUtf8(series_texts::kViewTitle));
}

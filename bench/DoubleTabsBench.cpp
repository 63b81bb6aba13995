// SPDX-License-Identifier: GPL-3.0-or-later
// One keystroke in the field n1 of the tab "Doppelplan", against the single plan's characteristic
// of as many points in the same run: "ratio" is the keystroke's time over the curve's, the time
// shown the keystroke's own. The keystroke checks the fields, works out L, ASN, ATI and, with a
// lot, AOQ at 200 points, and paints the four charts. Cases: the lesson's double plan in a lot of
// 1000, and n1 + n2 = 10^5 in a lot of 10^6 and in the largest lot, there also with the second
// sample taken at every d1 (c1 = 0, r1 = n1 + 1: the longest walk).
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPixmap>
#include <QTabWidget>

#include "bench/BenchApplication.h"
#include "bench/PairedTiming.h"
#include "plan/SamplingPlan.h"
#include "ui/plan/DoubleTab.h"
#include "ui/plan/PlanWindow.h"

namespace {

struct Case {
    const char *lot, *n1, *c1, *r1, *n2, *c2;
};
constexpr Case kCases[] = {{"1000", "57", "0", "4", "57", "3"},
                           {"1000000", "50000", "480", "540", "50000", "1020"},
                           {"2147483647", "50000", "480", "540", "50000", "1020"},
                           {"2147483647", "50000", "0", "50001", "50000", "99999"}};
constexpr int kPoints = 200;

void BM_DoubleKeystroke(benchmark::State& state) {
    App();
    const Case& c = kCases[state.range(0)];
    FormPruefplan window(QLocale(QLocale::German, QLocale::Germany), nullptr);
    window.resize(1000, 680);
    window.show();
    window.Plan_N->setText(QString::fromLatin1(c.lot));
    window.Plan_n->setText(QStringLiteral("110"));
    window.Plan_c->setText(QStringLiteral("3"));
    auto* tab = window.findChild<DoubleTab*>();
    window.Plan_Ansichten->setCurrentWidget(tab);
    tab->Doppel_n1->setText(QString::fromLatin1(c.n1));
    tab->Doppel_c1->setText(QString::fromLatin1(c.c1));
    tab->Doppel_r1->setText(QString::fromLatin1(c.r1));
    tab->Doppel_n2->setText(QString::fromLatin1(c.n2));
    tab->Doppel_c2->setText(QString::fromLatin1(c.c2));
    const QString n1 = QString::fromLatin1(c.n1);
    const SamplingPlan curvePlan{PlanModel::Binomial, 0, n1.toLongLong() * 2, QString::fromLatin1(c.c2).toLongLong()};
    QApplication::processEvents();
    if (tab->Doppel_L_AQL->text().isEmpty()) state.SkipWithError("the double plan has no values");
    bool other = false;
    Paired(
        state, [&] { benchmark::DoNotOptimize(OcCurve(curvePlan, kPoints)); },
        [&] {
            QApplication::processEvents();
            other = !other;
            tab->Doppel_n1->setText(other ? n1 : QString::number(n1.toLongLong() + 1));
            benchmark::DoNotOptimize(tab->grab());
        });
}
BENCHMARK(BM_DoubleKeystroke)->DenseRange(0, 3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

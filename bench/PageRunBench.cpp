// SPDX-License-Identifier: GPL-3.0-or-later
// How long a click on Start takes until the page shows the new picture: the run, the
// labels and the repaint of the page, under the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "bench/BenchApplication.h"
#include "tests/ui/PageTestSupport.h"
#include "ui/main/SurfaceView.h"
#include "ui/main/Unit1.h"

namespace {

void ClickUntilRepainted(benchmark::State& state, int pageIndex, QComboBox* TForm1::*list, QPushButton* TForm1::*start,
                         SurfaceView* TForm1::*picture, const char* size) {
    App();
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) state.SkipWithError("window not shown");
    form.TabbedNotebook1->setCurrentIndex(pageIndex);
    (form.*list)->setCurrentText(size);
    QApplication::processEvents();
    PaintCounter counter(*(form.*picture));
    for (auto _ : state) {
        const int before = counter.paints;
        QTest::mouseClick(form.*start, Qt::LeftButton);
        while (counter.paints == before) QApplication::processEvents();
    }
}

void BM_Page1ClickToRepaint(benchmark::State& state, const char* size) {
    ClickUntilRepainted(state, 0, &TForm1::Stichauswahl_bin, &TForm1::start_bin, &TForm1::Image1, size);
}

void BM_Page2ClickToRepaint(benchmark::State& state, const char* size) {
    ClickUntilRepainted(state, 1, &TForm1::Stichauswahl_hyp, &TForm1::Start_hyp, &TForm1::Image2, size);
}

}  // namespace

BENCHMARK_CAPTURE(BM_Page1ClickToRepaint, 6400, "6400")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page2ClickToRepaint, 6400, "6400")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Page1ClickToRepaint, 100, "100")->Unit(benchmark::kMillisecond);

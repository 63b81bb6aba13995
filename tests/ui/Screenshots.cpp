// SPDX-License-Identifier: GPL-3.0-or-later
// Renders every window and page of the program to PNG files in the folder given, without a
// display. scripts/screenshots.sh runs it into docs/. A new picture is one more entry in
// Shots(): it gets the program's windows, brings them into the state to show, and returns
// the window to render. The window "Prüfplan" takes the screen's available area, so its
// pictures come from a second run on a larger screen (--plan-window); every run brings all
// windows through the same states and saves only its own pictures.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <cstdio>
#include <functional>
#include <vector>

#include "ui/main/Notebook.h"
#include "ui/main/Startup.h"
#include "ui/main/Unit1.h"
#include "ui/main/Unit2.h"
#include "ui/main/Unit3.h"
#include "ui/plan/CompareTab.h"
#include "ui/plan/DoubleTab.h"
#include "ui/plan/LotTab.h"
#include "ui/plan/NormTab.h"
#include "ui/plan/PlanWindow.h"
#include "ui/plan/RectifyingTab.h"
#include "ui/plan/SequentialPlanTab.h"
#include "ui/plan/SequentialUrnTab.h"
#include "ui/series/SeriesView.h"

namespace {

// Shown as on a German desktop, whatever the locale of the machine that renders them.
struct ProgramWindows {
    TIntroWin introWin;
    TForm1 form1{QStringLiteral(",")};
};

struct Shot {
    const char* file;
    std::function<QWidget*(ProgramWindows&)> prepare;
};

QWidget* ShowPage(ProgramWindows& windows, int page) {
    windows.form1.TabbedNotebook1->setCurrentIndex(page);
    return &windows.form1;
}

// Page 1 or 2 after a Start with this size.
QWidget* RunOnPage(ProgramWindows& windows, int page, const char* size) {
    TForm1& form = windows.form1;
    ShowPage(windows, page);
    (page == 0 ? form.Stichauswahl_bin : form.Stichauswahl_hyp)->setCurrentText(QString::fromLatin1(size));
    (page == 0 ? form.start_bin : form.Start_hyp)->click();
    return &form;
}

QWidget* CalculateBoth(ProgramWindows& windows) {
    ShowPage(windows, 2);
    windows.form1.Bin_Berech->click();
    windows.form1.BitBtn5->click();
    return &windows.form1;
}

// The plan window's series after it has finished, drawn from the series source's start: the
// plan from the binomial panel, then the series' own settings.
QWidget* FinishSeries(ProgramWindows& windows, int kind, const char* n, const char* c, const char* samples) {
    ShowPage(windows, 2);
    windows.form1.Bin_Kennlinie->click();
    FormPruefplan& window = *windows.form1.Pruefplan;
    window.Plan_N->setText(QStringLiteral("10000"));  // the urn as the lot
    window.Plan_n->setText(QString::fromLatin1(n));
    window.Plan_c->setText(QString::fromLatin1(c));
    auto* view = window.findChild<SeriesView*>();
    window.Plan_Ansichten->setCurrentWidget(view->parentWidget());
    view->Serie_Art->setCurrentIndex(kind);
    view->Serie_Anzahl->setText(QString::fromLatin1(samples));
    view->Serie_StartClick();
    while (view->Running()) QApplication::processEvents();
    return &window;
}

// The window "Prüfplan" as a lesson uses it: opened from a panel, a plan searched for.
FormPruefplan* SearchedPlan(FormPruefplan& window) {
    QEventLoop loop;
    QObject::connect(&window, &FormPruefplan::searchFinished, &loop, &QEventLoop::quit);
    window.Plan_Suchen->click();
    loop.exec();
    return &window;
}

QWidget* PlanFromBinomial(ProgramWindows& windows) {
    ShowPage(windows, 2);
    windows.form1.Bin_Kennlinie->click();
    FormPruefplan& window = *windows.form1.Pruefplan;
    window.Plan_N->setText(QStringLiteral("2000"));
    window.Plan_Vergleich->setChecked(true);
    window.Plan_Ansichten->setCurrentIndex(0);
    return SearchedPlan(window);
}

// A small lot, where the models differ.
QWidget* PlanFromHypergeometric(ProgramWindows& windows, int view) {
    TForm1& form = windows.form1;
    ShowPage(windows, 2);
    form.Hyp_Los_edit->setText(QStringLiteral("500"));
    form.Hyp_Stich_edit->setText(QStringLiteral("50"));
    form.Hyp_AnzLos_edit->setText(QStringLiteral("10"));
    form.Hyp_AnzStich_edit->setText(QStringLiteral("1"));
    form.Hyp_Kennlinie->click();
    form.Pruefplan->Plan_Vergleich->setChecked(true);
    form.Pruefplan->Plan_Ansichten->setCurrentIndex(view);
    return form.Pruefplan;
}

// The sequential plan of the window's protection, Wald's curves against the exact ones.
QWidget* SequentialPlan(ProgramWindows& windows) {
    ShowPage(windows, 2);
    windows.form1.Bin_Kennlinie->click();
    FormPruefplan& window = *windows.form1.Pruefplan;
    auto* tab = window.findChild<SequentialPlanTab*>();
    window.Plan_Ansichten->setCurrentWidget(tab);
    while (tab->Computing()) QApplication::processEvents();  // the exact values beside Wald's
    return &window;
}

// One sequential test at the urn, light blue (4 %, between AQL and LQ) counting as defective,
// drawn ball by ball to its decision.
QWidget* SequentialAtTheUrn(ProgramWindows& windows) {
    FormPruefplan& window = *static_cast<FormPruefplan*>(SequentialPlan(windows));
    auto* tab = window.findChild<SequentialUrnTab*>();
    window.Plan_Ansichten->setCurrentWidget(tab);
    tab->Sequenz_Farbe->setCurrentIndex(static_cast<int>(BallColour::hblau));
    tab->Sequenz_Anzahl->setText(QStringLiteral("100000"));
    tab->Sequenz_SerieClick();
    tab->Sequenz_KugelClick();
    while (tab->Test()->Decision() == SequentialDecision::Open) tab->Sequenz_KugelClick();
    return &window;
}

// The nomogram's plan n = 89, c = 2 against the exact n = 110, c = 3 and the tighter n = 150, c = 4,
// in a lot of 1000.
QWidget* PlansSideBySide(ProgramWindows& windows) {
    ShowPage(windows, 2);
    windows.form1.Bin_Kennlinie->click();
    FormPruefplan& window = *windows.form1.Pruefplan;
    window.Plan_N->setText(QStringLiteral("1000"));
    auto* tab = window.findChild<CompareTab*>();
    window.Plan_Ansichten->setCurrentWidget(tab);
    const char* plans[][2] = {{"89", "2"}, {"110", "3"}, {"150", "4"}};
    for (const auto& [n, c] : plans) {
        window.Plan_n->setText(QString::fromLatin1(n));
        window.Plan_c->setText(QString::fromLatin1(c));
        tab->Vergleich_MerkenClick();
    }
    return &window;
}

// The double plan of the lesson's protection, searched for, in a lot of 1000.
QWidget* DoublePlanShot(ProgramWindows& windows) {
    ShowPage(windows, 2);
    windows.form1.Bin_Kennlinie->click();
    FormPruefplan& window = *windows.form1.Pruefplan;
    window.Plan_N->setText(QStringLiteral("1000"));
    auto* tab = window.findChild<DoubleTab*>();
    window.Plan_Ansichten->setCurrentWidget(tab);
    QEventLoop loop;
    QObject::connect(tab, &DoubleTab::searchDone, &loop, &QEventLoop::quit);
    tab->Doppel_SuchenClick();
    loop.exec();
    while (tab->Doppel_Einfachplan->text().isEmpty()) QApplication::processEvents();
    return &window;
}

// The plan of least inspection for a lot of 1000 at a process average of 1 %, AOQL at most 2 %.
QWidget* LeastInspection(ProgramWindows& windows) {
    ShowPage(windows, 2);
    windows.form1.Bin_Kennlinie->click();
    FormPruefplan& window = *windows.form1.Pruefplan;
    window.Plan_N->setText(QStringLiteral("1000"));
    auto* tab = window.findChild<RectifyingTab*>();
    window.Plan_Ansichten->setCurrentWidget(tab);
    tab->Aussort_Ziel->setCurrentIndex(1);
    QEventLoop loop;
    QObject::connect(tab, &RectifyingTab::searchDone, &loop, &QEventLoop::quit);
    tab->Aussort_FindenClick();
    loop.exec();
    return &window;
}

// The tab "Normplan": a lot of `lot`, level II, AQL 1.0, normal inspection, of the given kind.
QWidget* StandardPlan(ProgramWindows& windows, const char* lot, int kind) {
    ShowPage(windows, 2);
    windows.form1.Bin_Kennlinie->click();
    FormPruefplan& window = *windows.form1.Pruefplan;
    auto* tab = window.findChild<NormTab*>();
    window.Plan_Ansichten->setCurrentWidget(tab);
    tab->Norm_N->setText(QString::fromLatin1(lot));
    tab->Norm_Art->setCurrentIndex(kind);
    return &window;
}

// The tab "Losfolge" with its defaults: the process at 1 % gets worse to 6 % from lot 31.
QWidget* RunOfLots(ProgramWindows& windows) {
    FormPruefplan& window = *static_cast<FormPruefplan*>(StandardPlan(windows, "1000", 0));
    auto* tab = window.findChild<LotTab*>();
    window.Plan_Ansichten->setCurrentWidget(tab);
    tab->Los_Anzahl->setText(QStringLiteral("100"));
    tab->Los_StartenClick();
    while (tab->Running()) QApplication::processEvents();
    return &window;
}

// The window "Prüfplan" at the size where nothing in it scrolls, as on a screen with room for
// it, and never smaller than it opened.
void ShowWhole(QWidget& window, QSize opened) {
    const auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("Plan_Rollbereich"));
    // Twice: scroll bars that go give their room back.
    for (int pass = 0; pass < 2; ++pass) {
        const QSize missing = scroll->widget()->sizeHint() - scroll->viewport()->size();
        window.resize((window.size() + missing).expandedTo(opened));
        QApplication::processEvents();
    }
}

std::vector<Shot> Shots() {
    return {
        // ---- shell ----
        {"splash.png", [](ProgramWindows& w) -> QWidget* { return &w.introWin; }},
        {"page1-binomial.png", [](ProgramWindows& w) { return ShowPage(w, 0); }},
        {"page2-hypergeometric.png", [](ProgramWindows& w) { return ShowPage(w, 1); }},
        {"page3-calculator.png", [](ProgramWindows& w) { return ShowPage(w, 2); }},
        {"page4-info.png", [](ProgramWindows& w) { return ShowPage(w, 3); }},
        {"exit-dialog.png", [](ProgramWindows& w) -> QWidget* { return w.form1.Form2; }},
        // ---- working pages: after a run, after a calculation ----
        {"page1-after-run.png", [](ProgramWindows& w) { return RunOnPage(w, 0, "6400"); }},
        {"page2-after-run.png", [](ProgramWindows& w) { return RunOnPage(w, 1, "200"); }},
        {"page3-after-calculation.png", [](ProgramWindows& w) { return CalculateBoth(w); }},
        // ---- the window "Prüfplan" ----
        {"plan-binomial.png", [](ProgramWindows& w) { return PlanFromBinomial(w); }},
        {"plan-hypergeometric.png", [](ProgramWindows& w) { return PlanFromHypergeometric(w, 0); }},
        {"plan-rectifying.png", [](ProgramWindows& w) { return PlanFromHypergeometric(w, 1); }},
        // ---- a series of samples against the exact distribution ----
        {"series-with-replacement.png", [](ProgramWindows& w) { return FinishSeries(w, 0, "200", "10", "100000"); }},
        {"series-without-replacement.png",
         [](ProgramWindows& w) { return FinishSeries(w, 1, "1000", "70", "100000"); }},
        // ---- the sequential plan and its test at the urn ----
        {"sequential-plan.png", [](ProgramWindows& w) { return SequentialPlan(w); }},
        {"sequential-urn.png", [](ProgramWindows& w) { return SequentialAtTheUrn(w); }},
        // ---- plans side by side, a double plan ----
        {"plans-side-by-side.png", [](ProgramWindows& w) { return PlansSideBySide(w); }},
        {"double-plan.png", [](ProgramWindows& w) { return DoublePlanShot(w); }},
        {"least-total-checking.png", [](ProgramWindows& w) { return LeastInspection(w); }},
        // ---- standard plans and the switching rules ----
        {"norm-single.png", [](ProgramWindows& w) { return StandardPlan(w, "1000", 0); }},
        {"norm-double.png", [](ProgramWindows& w) { return StandardPlan(w, "2000", 1); }},
        {"norm-lots.png", [](ProgramWindows& w) { return RunOfLots(w); }},
    };
}

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool planRun = argc == 3 && qstrcmp(argv[2], "--plan-window") == 0;
    if (argc != 2 && !planRun) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER [--plan-window]\n", argv[0]);
        return 2;
    }
    PrepareApplication(app);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // On a high-DPI screen (QT_SCALE_FACTOR) each file is named after its scale: page4-info-2x.png.
    const qreal ratio = app.devicePixelRatio();
    const QString scale = ratio == 1 ? QString() : QStringLiteral("-%1x").arg(ratio);
    ProgramWindows windows;
    windows.introWin.show();
    windows.form1.show();
    windows.form1.Form2->show();
    QSize opened;
    for (const Shot& shot : Shots()) {
        QWidget* window = shot.prepare(windows);
        QApplication::processEvents();
        if ((qobject_cast<FormPruefplan*>(window) != nullptr) != planRun) continue;
        if (planRun) {
            if (!opened.isValid()) opened = window->size();
            ShowWhole(*window, opened);
        }
        // The plan window's curves and notes come from beside it.
        if (const auto* plan = qobject_cast<FormPruefplan*>(window))
            while (!plan->Settled()) QApplication::processEvents();
        const QString path = out.filePath(QString::fromLatin1(shot.file).replace(".png", scale + ".png"));
        if (!window->grab().save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// What the window's picture, table and print buttons take out of each of its newer tabs, through
// the buttons and Qt's own dialogs, answered as a user answers them: the picture as PNG, SVG and
// PDF, the table as CSV and in the clipboard, the page through the print preview into a PDF; and
// the tab bar, where every tab's name stands whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "tests/ui/PlanWindowFixture.h"
#include "ui/plan/CompareTab.h"
#include "ui/plan/LotTab.h"
#include "ui/plan/RectifyingTab.h"
#include "ui/plan/SequentialPlanTab.h"
#include "ui/plan/SequentialUrnTab.h"

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs `answer` on the first dialog of that class that opens while `click` runs; false when none
// opened.
template <class Dialog>
bool AnswerWhile(const std::function<void()>& click, const std::function<void(Dialog&)>& answer) {
    bool answered = false;
    QPointer<QTimer> poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&answered, &answer, poll] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        poll->stop();
        answered = true;
        answer(*dialog);
    });
    poll->start(10);
    click();
    delete poll.data();
    return answered;
}

// The save dialog answered with `path`, typed in full (Qt's own dialog: ui/common/Export.h).
bool SaveThrough(QPushButton* button, const QString& path) {
    return AnswerWhile<QFileDialog>([button] { button->click(); },
                                    [&path](QFileDialog& dialog) {
                                        // Typed into the name field: the folder's listing, which fills
                                        // later, then has no say in the name.
                                        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                        ASSERT_NE(name, nullptr);
                                        name->setText(path);
                                        ASSERT_EQ(dialog.selectedFiles(), QStringList{path});
                                        static_cast<QDialog&>(dialog).accept();
                                    });
}

// The preview's printer set to a PDF file and printed from the preview, as its print button does.
bool PrintThrough(QPushButton* button, const QString& path) {
    return AnswerWhile<QPrintPreviewDialog>([button] { button->click(); },
                                            [&path](QPrintPreviewDialog& preview) {
                                                preview.printer()->setOutputFormat(QPrinter::PdfFormat);
                                                preview.printer()->setOutputFileName(path);
                                                preview.findChild<QPrintPreviewWidget*>()->print();
                                                preview.reject();
                                            });
}

// The share of pixels not white, every fourth pixel of every fourth row looked at.
double Inked(const QImage& image) {
    int inked = 0, seen = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4, ++seen) inked += image.pixelColor(x, y) != QColor(Qt::white);
    return seen == 0 ? 0 : double(inked) / seen;
}

int PdfPages(const QByteArray& pdf) {
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b(?!s)"))));
}

class TabExports : public PlanWindowFixture {
protected:
    QTemporaryDir folder;
};

// Each tab as a lesson brings it to something worth taking out, and a line its table holds then.
struct TabCase {
    const char* tab;
    std::function<void(FormPruefplan&)> prepare;
    const char* header;  // the CSV file's first line
    const char* known;   // in a later line of it
};

void Type(QLineEdit* field, const char* text) {
    field->selectAll();
    QTest::keyClicks(field, QString::fromUtf8(text));
}

const TabCase kTabs[] = {
    {"Norm_Ansicht", nullptr, "Stufe;Stichprobenumfang;kumuliert;Ac;Re", "1;80;80;2;3"},
    {"Los_Ansicht",
     [](FormPruefplan& window) {
         auto* lots = window.findChild<LotTab*>();
         QTest::mouseClick(lots->Los_Starten, Qt::LeftButton);
         QTRY_VERIFY_WITH_TIMEOUT(!lots->Running(), 20000);
     },
     "Los;Fehlerhafte im Los;Prüfschärfe;Plan;Fehlerhafte in der Stichprobe;Entscheidung", ";n = 80, Ac 2, Re 3;"},
    {"Vergleich_Ansicht",
     [](FormPruefplan& window) {
         Type(window.Plan_n, "89");
         Type(window.Plan_c, "2");
         QTest::mouseClick(window.findChild<CompareTab*>()->Vergleich_Merken, Qt::LeftButton);
     },
     "Plan;L(AQL);α;L(LQ);β;AOQL in %;ASN",
     "n = 89, c = 2;0,939689918314;0,060310081686;0,091869347172;0,091869347172;–;89"},
    {"Doppel_Ansicht", nullptr, "p in %;L(p);ASN;AOQ in %;ATI", "0,0000;1,000000000000;57,000000;–;–"},
    {"Aussort_Ansicht",
     [](FormPruefplan& window) {
         Type(window.Plan_N, "1000");
         auto* rectifying = window.findChild<RectifyingTab*>();
         QSignalSpy done(rectifying, &RectifyingTab::searchDone);
         QTest::mouseClick(rectifying->Aussort_Finden, Qt::LeftButton);
         ASSERT_TRUE(done.wait(20000));
     },
     "p in %;L(p);AOQ in %;ATI", "0,000;1,000000000000;"},
    {"Sequenz_Ansicht",
     [](FormPruefplan& window) {
         auto* plan = window.findChild<SequentialPlanTab*>();
         QSignalSpy exact(plan, &SequentialPlanTab::exactShown);
         if (plan->Table() == std::nullopt) {
             ASSERT_TRUE(exact.wait(20000));
         }
     },
     "p in %;L(p) exakt;L(p) Wald;ASN exakt;ASN Wald", "0,0000;1,000000000000;1,000000000000;44,000000;43,440209"},
    {"Sequenz_Pruefung",
     [](FormPruefplan& window) {
         QTest::mouseClick(window.findChild<SequentialUrnTab*>()->Sequenz_Kugel, Qt::LeftButton);
     },
     "Kugel n;fehlerhaft;Fehlerhafte d;Annahmegerade;Rückweisungsgerade;Entscheidung", ";-1,1930;1,5959;weiterprüfen"},
};

TEST_F(TabExports, EveryNewTabsPictureTableAndPageComeOutThroughTheButtons) {
    ASSERT_NE(window, nullptr);
    for (const TabCase& k : kTabs) {
        SCOPED_TRACE(k.tab);
        auto* tab = window->findChild<PlanTab*>(k.tab);
        ASSERT_NE(tab, nullptr);
        tabs->setCurrentWidget(tab);
        if (k.prepare) k.prepare(*window);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tab->HasPicture());
        ASSERT_TRUE(window->Plan_BildSpeichern->isEnabled());
        const QString base = folder.filePath(QString::fromLatin1(k.tab));

        ASSERT_TRUE(SaveThrough(window->Plan_BildSpeichern, base + ".png"));
        const QImage image(base + ".png");
        EXPECT_EQ(image.size(), QSize(1800, 1200));
        EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
        EXPECT_GT(Inked(image), 0.01) << "an empty picture";
        ASSERT_TRUE(SaveThrough(window->Plan_BildSpeichern, base + ".svg"));
        const QString svg = QString::fromUtf8(FileBytes(base + ".svg"));
        EXPECT_TRUE(svg.contains("<svg")) << "no SVG";
        EXPECT_TRUE(svg.contains("viewBox=\"0 0 900 600\"")) << svg.left(600).toStdString();
        ASSERT_TRUE(SaveThrough(window->Plan_BildSpeichern, base + ".pdf"));
        const QByteArray pdf = FileBytes(base + ".pdf");
        EXPECT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(PdfPages(pdf), 1);

        ASSERT_TRUE(SaveThrough(window->Plan_TabelleSpeichern, base + ".csv"));
        const QStringList lines = QString::fromUtf8(FileBytes(base + ".csv")).split('\n');
        ASSERT_GE(lines.size(), 3) << "a header, a row, the final line end";
        const std::optional<TableContents> own = tab->Table();
        EXPECT_EQ(lines[0].toStdString(), k.header);
        const auto known = [&](const QString& line) { return line.contains(QString::fromUtf8(k.known)); };
        EXPECT_TRUE(std::any_of(lines.begin() + 1, lines.end(), known)) << lines[1].toStdString();
        // What the window shows beneath its own two views goes out where a tab has no table.
        EXPECT_EQ(lines.size() - 2, own ? qsizetype(own->rows.size()) : window->Plan_Tabelle->model()->rowCount());
        window->Plan_TabelleKopieren->click();
        EXPECT_EQ(QApplication::clipboard()->text().section('\n', 0, 0), QString(lines[0]).replace(';', '\t'));

        ASSERT_TRUE(PrintThrough(window->Plan_Drucken, base + "-druck.pdf"));
        const QByteArray printed = FileBytes(base + "-druck.pdf");
        EXPECT_TRUE(printed.startsWith("%PDF"));
        EXPECT_EQ(PdfPages(printed), 1);
        EXPECT_GT(printed.size(), 5000) << "an empty page";
    }
}

// All the tabs' names stand whole at the window's first size: no tab scrolls out of sight or
// runs over the bar, and each name's lines fit its tab.
TEST_F(TabExports, EveryTabsNameStandsWhole) {
    ASSERT_NE(window, nullptr);
    QTabBar* bar = tabs->tabBar();
    ASSERT_GE(bar->count(), 10);
    for (QToolButton* scroll : bar->findChildren<QToolButton*>()) EXPECT_FALSE(scroll->isVisible());
    const QRect shown(bar->mapFrom(window, QPoint(0, 0)), window->size());
    for (int i = 0; i < bar->count(); ++i) {
        SCOPED_TRACE(bar->tabText(i).toStdString());
        const QRect tab = bar->tabRect(i);
        EXPECT_TRUE(bar->rect().contains(tab));
        EXPECT_TRUE(shown.contains(tab)) << "beyond the window";
        const QRect lines = bar->fontMetrics().boundingRect(tab, Qt::AlignCenter | Qt::TextWordWrap, bar->tabText(i));
        EXPECT_TRUE(tab.contains(lines));
    }
}

}  // namespace

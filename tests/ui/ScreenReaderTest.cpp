// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads from the windows, through Qt's accessibility interfaces:
// the name beside every field and list, the pictures and what they show, the info page.
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include <vector>

#include "tests/ui/PageTestSupport.h"
#include "ui/common/Accessibility.h"
#include "ui/main/Notebook.h"
#include "ui/main/Unit1.h"
#include "ui/plan/CurveChart.h"
#include "ui/plan/PlanTab.h"
#include "ui/plan/PlanTexts.h"
#include "ui/plan/PlanWindow.h"
#include "ui/plan/SequentialPlanTab.h"
#include "ui/series/SeriesChart.h"
#include "ui/series/SeriesView.h"

namespace {

QAccessibleInterface* Accessible(TForm1& form, const char* name) {
    QWidget* widget = form.findChild<QWidget*>(name);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

// The names of every visible element below `root`, as a screen reader walks the tree.
void CollectVisibleNames(QAccessibleInterface* root, QStringList& names) {
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (child == nullptr || child->state().invisible) continue;
        names << child->text(QAccessible::Name);
        CollectVisibleNames(child, names);
    }
}

class ScreenReader : public ::testing::Test {
protected:
    ScreenReader() { EXPECT_TRUE(ShowActive(form)); }

    void Run(int page, const char* list, const char* start, const QString& size) {
        form.TabbedNotebook1->setCurrentIndex(page);
        auto* sizes = Find<QComboBox>(form, list);
        sizes->setCurrentIndex(sizes->findText(size));
        QTest::mouseClick(Find<QPushButton>(form, start), Qt::LeftButton);
    }

    // What the picture should say: the page's own result labels, in words.
    QString Expected(const char* suffix, const char* kind) {
        QString text = QString(
                           "Stichprobe von %1 Kugeln %2: %3 weiße, %4 rote, %5 hellblaue, %6 grüne, %7 schwarze, "
                           "%8 dunkelblaue.")
                           .arg(Label(QString("Stichwahl") + suffix), QString::fromUtf8(kind));
        for (const char* colour : {"weiss", "rot", "hblau", "gruen", "schwarz", "dblau"})
            text = text.arg(Label(QString("anzahl_") + colour + suffix));
        return text;
    }
    QString Label(const QString& name) { return Find<QLabel>(form, name.toLatin1().constData())->text(); }
    QString Description(const char* picture) { return Accessible(form, picture)->text(QAccessible::Description); }

    TForm1 form;
};

const QString kNothingDrawn = QString::fromUtf8("Noch keine Stichprobe gezogen: das Bild ist leer.");

TEST_F(ScreenReader, FieldsListsResultsButtonsAndPicturesAreNamedAsReadBesideThem) {
    // A list keeps its name once an entry is chosen; the entry is its value.
    for (auto* list : {form.Stichauswahl_bin, form.Stichauswahl_hyp}) list->setCurrentIndex(list->findText("200"));
    const struct {
        const char* control;
        QAccessible::Role role;
        const char* name;
    } cases[] = {
        {"Bin_Los_edit", QAccessible::EditableText, "Stichprobenumfang: n="},
        {"Bin_Fehl_edit", QAccessible::EditableText, "Fehlerquote: p="},
        {"Bin_k_edit", QAccessible::EditableText, "Anzahl: k="},
        {"Hyp_Los_edit", QAccessible::EditableText, "Losumfang: N="},
        {"Hyp_Stich_edit", QAccessible::EditableText, "Stichprobenumfang: n="},
        {"Hyp_AnzLos_edit", QAccessible::EditableText, "Anzahl im Los: M="},
        {"Hyp_AnzStich_edit", QAccessible::EditableText, "Anzahl in Stichprobe: m="},
        {"Bin_PXgleich", QAccessible::EditableText, "P(X=k)"},
        {"Bin_PXkleiner", QAccessible::EditableText, "P(X<=k)"},
        {"Hyp_PXgleich", QAccessible::EditableText, "P(X=m)"},
        {"Hyp_PXkleiner", QAccessible::EditableText, "P(X<=m)"},
        {"Stichauswahl_bin", QAccessible::ComboBox, "Stichprobenumfang"},
        {"Stichauswahl_hyp", QAccessible::ComboBox, "Stichprobenumfang"},
        {"Image1", QAccessible::Graphic, "Bild der Stichprobe"},
        {"Image2", QAccessible::Graphic, "Bild der Stichprobe"},
        {"Image3", QAccessible::Graphic, "Programmbild"},
        {"start_bin", QAccessible::Button, "Start"},
        {"Bin_Berech", QAccessible::Button, "Berechnen"},
        {"BitBtn5", QAccessible::Button, "Berechnen"},
        {"BitBtn6", QAccessible::Button, "Löschen"},
        {"BitBtn2", QAccessible::Button, "Beenden"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* control = Accessible(form, c.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), c.role);
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(c.name));
    }
    for (const char* name : {"Stichauswahl_bin", "Stichauswahl_hyp"}) {
        SCOPED_TRACE(name);
        QAccessibleInterface* list = Accessible(form, name);
        EXPECT_EQ(list->text(QAccessible::Value), "200");
        ASSERT_NE(list->textInterface(), nullptr);  // where a screen reader on Linux reads the entry
        EXPECT_EQ(list->textInterface()->text(0, list->textInterface()->characterCount()), "200");
    }
    // The tabs read their captions without the blanks that widen them.
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(form.TabbedNotebook1->tabBar());
    ASSERT_GE(tabs->childCount(), 4);  // the tabs, then the scroll buttons
    const char* const tabNames[] = {"Urnenmodell - Binomialverteilung", "Urnenmodell - Hypergeometrische Verteilung",
                                    "Einzel- und Summenwahrscheinlichkeiten", "Info"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(tabs->child(i)->text(QAccessible::Name), tabNames[i]);
    // A result reads as read-only; its value is the shown text.
    form.Bin_BerechClick();
    QAccessibleInterface* result = Accessible(form, "Bin_PXgleich");
    EXPECT_TRUE(result->state().readOnly);
    EXPECT_EQ(result->text(QAccessible::Value), form.Bin_PXgleich->text());
    EXPECT_FALSE(form.Bin_PXgleich->text().isEmpty());
}

TEST_F(ScreenReader, PicturesSayWhatTheLastRunDrewOnTheirPage) {
    EXPECT_EQ(Description("Image1"), kNothingDrawn);
    EXPECT_EQ(Description("Image2"), kNothingDrawn);

    Run(1, "Stichauswahl_hyp", "Start_hyp", "200");
    EXPECT_EQ(Description("Image2"), Expected("_hyp", "ohne Zurücklegen"));
    EXPECT_EQ(Description("Image1"), kNothingDrawn);

    for (const char* size : {"100", "6400"}) {
        SCOPED_TRACE(size);
        Run(0, "Stichauswahl_bin", "start_bin", size);
        EXPECT_EQ(Label("Stichwahl_bin"), size);
        EXPECT_EQ(Description("Image1"), Expected("_bin", "mit Zurücklegen"));
    }
}

TEST_F(ScreenReader, EachPageReadsItsTextsFromTheWindowDown) {
    const std::map<int, QStringList> heard = {
        {0,
         {"Ausgangslage", "Losumfang: 10000 Kugeln", "50 dunkelblaue Kugeln", "Stichprobenumfang",
          "Bild der Stichprobe", "Unter den n=", "Kugeln waren:"}},
        {1, {"Ausgangslage", "Stichprobenumfang", "Bild der Stichprobe", "Ergebnis"}},
        {2,
         {"Binomialverteilung", "Stichprobenumfang: n=", "P(X<=k)", "Hypergeometrische Verteilung",
          "Anzahl in Stichprobe: m=", "P(X=m)"}},
        {3,
         {"Programmbild", "Simulationsprogramm zum Bollenspind", "Version 1.3",
          "Dieses Programm ist in Anlehnung an den Bollenspind entstanden.",
          "Für Wünsche, Anregungen, Kritiken oder Verbesserungsvorschläge wäre ich dankbar!"}},
    };
    for (const auto& [page, texts] : heard) {
        SCOPED_TRACE(page);
        form.TabbedNotebook1->setCurrentIndex(page);
        QStringList names;
        CollectVisibleNames(QAccessible::queryAccessibleInterface(&form), names);
        for (const QString& text : texts) EXPECT_TRUE(names.contains(text)) << text.toStdString();
        EXPECT_EQ(names.contains("Binomialverteilung"), page == 2);  // other pages stay silent
        EXPECT_EQ(names.count("Ergebnis"), page < 2 ? 1 : 0);        // the box's title, not the empty counts
    }
}

// A screen reader reads a field as the runs of its text attributes; the runs cover it whole.
TEST_F(ScreenReader, FieldsAreOneRunOfTextAndResultsRefuseToBeWritten) {
    for (const char* name : {"Bin_Los_edit", "Bin_Fehl_edit", "Hyp_Los_edit"}) {
        SCOPED_TRACE(name);
        QAccessibleTextInterface* text = Accessible(form, name)->textInterface();
        const int length = text->characterCount();
        int start = -1, end = -1;
        text->attributes(length - 1, &start, &end);
        EXPECT_EQ(start, 0);
        EXPECT_EQ(end, length);
        EXPECT_EQ(text->text(start, end), Find<QLineEdit>(form, name)->text());
    }
    form.Bin_BerechClick();
    const QString result = form.Bin_PXgleich->text();
    ASSERT_FALSE(result.isEmpty());
    Accessible(form, "Bin_PXgleich")->editableTextInterface()->replaceText(0, int(result.size()), "1");
    EXPECT_EQ(form.Bin_PXgleich->text(), result);
}

TEST_F(ScreenReader, EveryTextOnTheInfoPageIsReadAsShown) {
    form.TabbedNotebook1->setCurrentIndex(3);
    const QList<QLabel*> labels = form.TabbedNotebook1->widget(3)->findChildren<QLabel*>();
    int texts = 0;
    for (QLabel* label : labels) {
        if (label->text().isEmpty()) continue;
        SCOPED_TRACE(label->objectName().toStdString());
        QAccessibleInterface* text = QAccessible::queryAccessibleInterface(label);
        EXPECT_EQ(text->role(), QAccessible::StaticText);
        EXPECT_EQ(text->text(QAccessible::Name), label->text());
        EXPECT_FALSE(text->state().invisible);
        ++texts;
    }
    EXPECT_EQ(texts, 23);  // four title lines, two contact lines, twelve description lines and five after them
    EXPECT_TRUE(
        Accessible(form, "Image3")->text(QAccessible::Description).startsWith(QString::fromUtf8("Rote Säulen")));
}

}  // namespace

namespace {

// How long a wait for what follows a key or a timer may take: a deadline for a hang, long enough
// for an emulated CPU under load (Wine took over 3 s), never a measure of speed.
constexpr int kHangDeadline = 60000;

// What the windows tell a screen reader while they are used, as Qt hands it to the desktop.
struct Heard {
    QAccessible::Event type;
    QObject* object;
    QString text;            // an announcement's words, a value's new text
    QAccessible::Role role;  // the object's, as it was when the event came
};
std::vector<Heard>* heardEvents = nullptr;

// Qt hands events to the handler only while its platform says a screen reader listens,
// which QAccessible::setActive alone does not tell it.
void ListenAsScreenReader(bool listening) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(listening);
}

void Record(QAccessibleEvent* event) {
    if (heardEvents == nullptr) return;
    QString text;
    QAccessibleInterface* source = event->accessibleInterface();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) text = static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    if ((event->type() == QAccessible::ObjectShow || event->type() == QAccessible::Selection) && source)
        text = source->text(QAccessible::Name);
    if (event->type() == QAccessible::ValueChanged)
        text = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    heardEvents->push_back({event->type(), event->object(), text, source ? source->role() : QAccessible::NoRole});
}

class WhileUsed : public ::testing::Test {
protected:
    WhileUsed() {
        heardEvents = &heard_;
        QAccessible::installUpdateHandler(Record);
        ListenAsScreenReader(true);
        EXPECT_TRUE(ShowActive(form));
    }
    ~WhileUsed() override {
        QAccessible::installUpdateHandler(nullptr);
        ListenAsScreenReader(false);
        heardEvents = nullptr;
    }

    // What a screen reader speaks of its own accord: announcements, or notices appearing.
    // One line per announcement.
    std::string Announced() const { return Announcements().join('\n').toStdString(); }
    QStringList Announcements() const {
        QStringList texts;
        for (const Heard& h : heard_) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            if (h.type == QAccessible::Announcement) texts << h.text;
#else
            if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification) texts << h.text;
#endif
        }
        return texts;
    }
    // The names of what was selected.
    QStringList Selections() const {
        QStringList names;
        for (const Heard& h : heard_)
            if (h.type == QAccessible::Selection) names << h.text;
        return names;
    }
    QStringList ValueChanges(QObject* object) const {
        QStringList texts;
        for (const Heard& h : heard_)
            if (h.type == QAccessible::ValueChanged && h.object == object) texts << h.text;
        return texts;
    }
    void Forget() { heard_.clear(); }
    std::size_t HeardCount() const { return heard_.size(); }
    long EventsOf(const QObject* object) const {
        return std::count_if(heard_.begin(), heard_.end(), [object](const Heard& h) { return h.object == object; });
    }
    long Told(QAccessible::Event type, const QObject* object) const {
        return std::count_if(heard_.begin(), heard_.end(),
                             [&](const Heard& h) { return h.type == type && h.object == object; });
    }

    TForm1 form{","};
    std::vector<Heard> heard_;
};

TEST_F(WhileUsed, BerechnenAnnouncesTheResultsWithTheirNamesOnceAndKeepsTheFocus) {
    form.TabbedNotebook1->setCurrentIndex(2);
    const QStringList results = InitialResultTexts(",");
    const struct {
        QPushButton* calculate;
        QString heard;
    } cases[] = {
        {form.Bin_Berech, "P(X=k) " + results[0] + ", P(X<=k) " + results[1]},
        {form.BitBtn5, "P(X=m) " + results[2] + ", P(X<=m) " + results[3]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heard.toStdString());
        Forget();
        form.Bin_k_edit->setFocus();
        QTest::keyClick(&form, c.calculate == form.Bin_Berech ? Qt::Key_E : Qt::Key_R, Qt::AltModifier);
        QTest::qWaitFor([this] { return !Announcements().isEmpty(); }, kHangDeadline);  // the key clicks a moment later
        EXPECT_EQ(Announced(), c.heard.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), form.Bin_k_edit);
    }
    // A report is read in its box; nothing else is said.
    Forget();
    form.BitBtn1Click();
    BoxCatcher catcher;
    form.Bin_BerechClick();
    EXPECT_EQ(catcher.Texts(), QStringList{"Bitte den Losumfang erst eingeben!"});
    EXPECT_EQ(Announced(), "");
}

TEST_F(WhileUsed, StartAnnouncesTheSampleSizeAndTheSixCounts) {
    for (auto [page, list, start, suffix] : {std::tuple{0, form.Stichauswahl_bin, form.start_bin, "_bin"},
                                             std::tuple{1, form.Stichauswahl_hyp, form.Start_hyp, "_hyp"}}) {
        SCOPED_TRACE(page);
        form.TabbedNotebook1->setCurrentIndex(page);
        list->setCurrentIndex(list->findText("200"));
        start->setFocus();
        Forget();
        QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
        QTest::qWaitFor([this] { return !Announcements().isEmpty(); }, kHangDeadline);
        QString expected =
            "Unter den n = 200 gezogenen Kugeln waren %1 weiße, %2 rote, %3 hellblaue, %4 grüne, "
            "%5 schwarze, %6 dunkelblaue.";
        for (const char* colour : {"weiss", "rot", "hblau", "gruen", "schwarz", "dblau"})
            expected = expected.arg(Find<QLabel>(form, (QString("anzahl_") + colour + suffix).toLatin1())->text());
        EXPECT_EQ(Announced(), expected.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), start);
    }
}

TEST_F(WhileUsed, TheClosedSizeListTellsEachNewEntry) {
    form.Stichauswahl_bin->setFocus();
    for (const char* entry : {"100", "200", "300"}) {
        SCOPED_TRACE(entry);
        Forget();
        QTest::keyClick(form.Stichauswahl_bin, Qt::Key_Down);
        EXPECT_EQ(form.Stichauswahl_bin->currentText(), entry);
        ASSERT_FALSE(ValueChanges(form.Stichauswahl_bin).isEmpty());
        EXPECT_EQ(ValueChanges(form.Stichauswahl_bin).last(), entry);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        EXPECT_EQ(Announced(), entry);  // this Qt carries no list selection
#endif
    }
}

TEST_F(WhileUsed, TheOpenSizeListsEntriesReportWhichIsSelected) {
    QComboBox* list = form.Stichauswahl_bin;
    list->setCurrentIndex(0);
    list->setFocus();
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    QAccessibleTableInterface* entries = QAccessible::queryAccessibleInterface(view)->tableInterface();
    ASSERT_NE(entries, nullptr);
    for (int row : {0, 1, 2}) {
        SCOPED_TRACE(row);
        if (row > 0) QTest::keyClick(view, Qt::Key_Down);
        for (int i = 0; i < list->count(); ++i) EXPECT_EQ(entries->cellAt(i, 0)->state().selected, i == row) << i;
    }
    list->hidePopup();
}

TEST_F(WhileUsed, PagesAndTabsCarryTheTabNamesAndTheChosenTabIsSelected) {
    Notebook* notebook = form.TabbedNotebook1;
    QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(notebook->tabBar());
    for (int chosen : {0, 2, 3}) {
        SCOPED_TRACE(chosen);
        notebook->setCurrentIndex(chosen);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(tabs->child(i)->state().selected, i == chosen) << i;
            QAccessibleInterface* page = QAccessible::queryAccessibleInterface(notebook->widget(i));
            EXPECT_EQ(page->role(), QAccessible::PageTab);
            EXPECT_EQ(page->text(QAccessible::Name), tabs->child(i)->text(QAccessible::Name));
        }
    }
}

// The keys select the new page's tab, which a screen reader names; nothing is announced.
TEST_F(WhileUsed, TurningThePageByKeysSelectsItsTab) {
    form.Stichauswahl_bin->setFocus();
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* page;
    } turns[] = {
        {Qt::Key_Tab, Qt::ControlModifier, "Urnenmodell - Hypergeometrische Verteilung"},
        {Qt::Key_PageDown, Qt::ControlModifier, "Einzel- und Summenwahrscheinlichkeiten"},
        {Qt::Key_PageUp, Qt::ControlModifier, "Urnenmodell - Hypergeometrische Verteilung"},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.page);
        Forget();
        QTest::keyClick(QApplication::focusWidget(), turn.key, turn.modifiers);
        EXPECT_EQ(Selections(), QStringList{turn.page});
        EXPECT_EQ(Announced(), "");
    }
}

TEST_F(WhileUsed, TheInfoPagesFocusReadsTheDescriptionAndShowsItsMark) {
    form.Stichauswahl_bin->setFocus();
    QTest::keyClick(&form, Qt::Key_PageUp, Qt::ControlModifier);  // from page 1, as a keyboard user comes
    QWidget* sheet = form.ScrollBox1->widget();
    ASSERT_EQ(QApplication::focusWidget(), sheet);
    QTest::keyClick(sheet, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), sheet) << "Tab leaves the page's only stop";
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(sheet);
    EXPECT_EQ(text->role(), QAccessible::StaticText);

    EXPECT_TRUE(text->state().focusable);
    EXPECT_TRUE(text->state().focused);
    const QString description = text->text(QAccessible::Name);
    EXPECT_TRUE(description.startsWith("Dieses Programm ist in Anlehnung")) << description.toStdString();
    // Every line of the sheet, the twelve and those that follow them, in their order down the sheet.
    QList<QLabel*> lines = sheet->findChildren<QLabel*>();
    std::ranges::sort(lines, {}, [](const QLabel* line) { return line->y(); });
    QStringList texts;
    for (const QLabel* line : lines) texts << line->text();
    EXPECT_EQ(texts.size(), 12 + 5);
    EXPECT_EQ(description, texts.join(' '));
    EXPECT_TRUE(description.contains("wäre ich dankbar! "));
    EXPECT_EQ(description.count("Kugeln"), 12);
    // The focus mark: a frame along the sheet's edges, in a colour other than the sheet's: at the
    // middle of the top and bottom edges, and on the left and right edges above the first line,
    // where no letter stands.
    const auto markedEdges = [sheet] {
        const QImage picture = sheet->grab().toImage();
        const QRgb paper = sheet->palette().color(QPalette::Base).rgb();
        const int w = picture.width(), h = picture.height();
        int marked = 0;
        for (const QPoint& edge : {QPoint(w / 2, 1), QPoint(w / 2, h - 2), QPoint(1, 4), QPoint(w - 2, 4)})
            marked += picture.pixel(edge) != paper;
        return marked;
    };
    EXPECT_EQ(markedEdges(), 4);
    sheet->clearFocus();
    EXPECT_EQ(markedEdges(), 0);
}

// ---- the window "Prüfplan" ----

// What a screen reader hears in the plan window, opened from the binomial panel (n = 1000,
// k = 20, p = 1 %) as a keyboard user opens it.
class PlanByEar : public WhileUsed {
protected:
    PlanByEar() {
        form.TabbedNotebook1->setCurrentIndex(2);
        form.Bin_KennlinieClick();
        window = form.Pruefplan;
        // The widgets learn of the activation a moment after the window does.
        EXPECT_TRUE(ShowActive(*window) && QTest::qWaitFor([this] { return QApplication::activeWindow() == window; }));
        Forget();
    }

    // The announcements once every pending one is spoken: none waits any longer.
    QStringList Settled() {
        auto* settling = window->findChild<QTimer*>("Ansage_wartet");
        EXPECT_TRUE(QTest::qWaitFor([&] { return settling && !settling->isActive() && !Announcements().isEmpty(); },
                                    kHangDeadline))
            << "no announcement";
        return Announcements();
    }
    // Until no announcement waits, whether or not one was made.
    void Quiet() {
        auto* settling = window->findChild<QTimer*>("Ansage_wartet");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !settling || !settling->isActive(); }, kHangDeadline));
    }
    QString Results() const {
        return QString::fromUtf8(plan_texts::kResultsSpoken)
            .arg(window->Plan_L_AQL->text(), window->Plan_L_LQ->text(), window->Plan_Bewertung->text());
    }
    // Turns to the tab that holds `widget`.
    void Show(const QWidget& widget) {
        for (int i = 0; i < window->Plan_Ansichten->count(); ++i)
            if (window->Plan_Ansichten->widget(i)->isAncestorOf(&widget)) window->Plan_Ansichten->setCurrentIndex(i);
    }
    SeriesView& Series() {
        auto* view = window->findChild<SeriesView*>();
        Show(*view);
        return *view;
    }

    FormPruefplan* window = nullptr;
};

// Kennlinie calculates the panel on its way to the plan window: a screen reader hears the window,
// not the panel's results after it.
TEST_F(WhileUsed, KennlinieOpensThePlanWindowWithoutThePanelsResults) {
    form.TabbedNotebook1->setCurrentIndex(2);
    for (QPushButton* open : {form.Bin_Kennlinie, form.Hyp_Kennlinie}) {
        SCOPED_TRACE(open->objectName().toStdString());
        Forget();
        open->click();
        ASSERT_NE(form.Pruefplan, nullptr);
        EXPECT_FALSE(form.Bin_PXgleich->text().isEmpty() && form.Hyp_PXgleich->text().isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(Announced(), "");
    }
}

TEST_F(PlanByEar, ABurstOfCallsIsHeardOnceWithItsLastWords) {
    for (const char* text : {"eins", "zwei", "drei"}) AnnounceSettled(*window->Plan_c, QString::fromUtf8(text));
    EXPECT_EQ(Settled(), QStringList{"drei"});
}

// Typing a number digit by digit, or choosing another model, is answered once: the risks
// with the verdict, or the fields' message.
TEST_F(PlanByEar, AChangedFieldOrModelIsAnsweredOnceWithItsResults) {
    window->Plan_c->setFocus();
    window->Plan_c->selectAll();
    QTest::keyClicks(window->Plan_c, "15");
    EXPECT_EQ(Settled(), QStringList{Results()});
    EXPECT_TRUE(Results().startsWith("L(AQL) = 0,"));

    Forget();
    window->Plan_Modell->setFocus();
    QTest::keyClick(window->Plan_Modell, Qt::Key_Down);  // hypergeometric, and N is empty
    QString message = QString::fromUtf8(plan_texts::kLotEmpty);
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    message = window->Plan_Modell->currentText() + ": " + message;  // this Qt does not tell the entry
#endif
    EXPECT_EQ(Settled(), QStringList{message});
}

// Each cursor key is heard with its p and L; the read-out is the chart's value.
TEST_F(PlanByEar, TheCurveIsAControlWhoseValueIsTheReadoutAtItsCursor) {
    CurveChart* chart = window->Plan_Kennlinie;
    chart->setFocus();
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(chart);
    EXPECT_EQ(control->role(), QAccessible::Chart);
    EXPECT_TRUE(control->state().focusable);
    // A copy: new curves may come while the keys are pressed (the same plan's, worked out again).
    const std::vector<QPointF> points = chart->Data().series.front().points;
    const double span = points.back().x() - points.front().x();
    const struct {
        Qt::Key key;
        double from, to;  // p where the cursor may stand, in percent
    } keys[] = {
        {Qt::Key_Right, points[0].x(), points[0].x()},
        {Qt::Key_Right, points[1].x(), points[1].x()},
        {Qt::Key_PageDown, points[1].x() + 0.09 * span, points[1].x() + 0.11 * span},
        {Qt::Key_End, points.back().x(), points.back().x()},
        {Qt::Key_PageUp, points.back().x() - 0.11 * span, points.back().x() - 0.09 * span},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        Forget();
        QTest::keyClick(chart, k.key);
        ASSERT_TRUE(chart->Cursor());
        const double p = points[std::size_t(*chart->Cursor())].x();
        EXPECT_GE(p, k.from);
        EXPECT_LE(p, k.to);
        EXPECT_EQ(control->text(QAccessible::Value), chart->Readout());
        EXPECT_EQ(Settled(), QStringList{chart->Readout()});
        // Heard on focus too, as the description's start; not told under the focus, which the
        // announcement answers.
        EXPECT_EQ(control->text(QAccessible::Description), chart->Readout() + ". " + chart->accessibleDescription());
        EXPECT_EQ(Told(QAccessible::DescriptionChanged, chart), 0);
    }
    // Told once the focus has gone on, after the new focus.
    Forget();
    window->Plan_c->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return Told(QAccessible::DescriptionChanged, chart) == 1; }, kHangDeadline));
    const auto at = [this](QAccessible::Event type, const QObject* object) {
        return std::find_if(heard_.begin(), heard_.end(),
                            [&](const Heard& h) { return h.type == type && h.object == object; });
    };
    EXPECT_LT(at(QAccessible::Focus, window->Plan_c), at(QAccessible::DescriptionChanged, chart));
}

// Each page of the window's tab row reads as its tab, and the tab the keys turn to is selected.
TEST_F(PlanByEar, TheTabsTheKeysTurnToAreSelectedAndNameTheirPages) {
    QTabWidget* tabs = window->Plan_Ansichten;
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(tabs->tabBar());
    ASSERT_GE(row->childCount(), tabs->count());
    for (int i = 0; i < tabs->count(); ++i) {
        QAccessibleInterface* page = QAccessible::queryAccessibleInterface(tabs->widget(i));
        EXPECT_EQ(page->role(), QAccessible::PageTab) << i;
        EXPECT_EQ(page->text(QAccessible::Name), row->child(i)->text(QAccessible::Name)) << i;
        EXPECT_EQ(page->text(QAccessible::Name), tabs->tabText(i).remove('&')) << i;
    }
    window->Plan_Kennlinie->setFocus();
    const struct {
        Qt::KeyboardModifiers modifiers;  // with Tab
        int tab;
    } turns[] = {
        {Qt::ControlModifier, 1},
        {Qt::ControlModifier, 2},
        {Qt::ControlModifier | Qt::ShiftModifier, 1},
        {Qt::ControlModifier | Qt::ShiftModifier, 0},
        {Qt::ControlModifier | Qt::ShiftModifier, tabs->count() - 1},
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.tab);
        Forget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, turn.modifiers);
        ASSERT_EQ(tabs->currentIndex(), turn.tab);
        for (int i = 0; i < tabs->count(); ++i) EXPECT_EQ(row->child(i)->state().selected, i == turn.tab) << i;
        EXPECT_EQ(Selections(), QStringList{row->child(turn.tab)->text(QAccessible::Name)});
    }
}

// The search is heard with its plan, and its button keeps the focus while it works.
TEST_F(PlanByEar, PlanSuchenIsHeardWithTheFoundPlanAndKeepsTheFocus) {
    QSignalSpy finished(window, &FormPruefplan::searchFinished);
    window->Plan_Suchen->setFocus();
    QTest::keyClick(window->Plan_Suchen, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), window->Plan_Suchen);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_EQ(QApplication::focusWidget(), window->Plan_Suchen);
    const QStringList heard = Settled();
    EXPECT_EQ(heard.last(), window->Plan_Suchergebnis->text());
    EXPECT_TRUE(heard.last().startsWith("Kleinster Plan: n = 110, c = 3 (L(AQL) = ")) << heard.last().toStdString();
}

// Captions read as shown, without the mnemonic's mark, on every Qt.
TEST_F(PlanByEar, CaptionsReadWithoutTheMnemonicsMark) {
    int captions = 0;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->buddy()) continue;
        ++captions;
        const QString name = QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        EXPECT_FALSE(name.contains('&')) << name.toStdString();
        EXPECT_EQ(name, label->text().remove('&'));
    }
    EXPECT_GE(captions, 14);  // nine of the plan, five of the series, and the other tabs'
}

// While any tab is shown, a new c typed digit by digit is answered once, after it settles, by the
// plan's risks: no tab's own result follows c.
TEST_F(PlanByEar, EveryTabAnswersAnEditOnceAfterItSettles) {
    QTabWidget* tabs = window->Plan_Ansichten;
    for (int i = 0; i < tabs->count(); ++i) {
        SCOPED_TRACE(tabs->tabText(i).toStdString());
        if (auto* sequential = qobject_cast<SequentialPlanTab*>(tabs->widget(i))) {
            QSignalSpy worked(sequential, &SequentialPlanTab::exactShown);
            tabs->setCurrentIndex(i);
            ASSERT_TRUE(worked.wait(120000));  // what it says of its work in the background goes first
        }
        tabs->setCurrentIndex(i);
        window->Plan_c->setFocus();
        window->Plan_c->selectAll();
        Forget();
        QTest::keyClicks(window->Plan_c, i % 2 ? "15" : "14");
        EXPECT_EQ(Settled(), QStringList{Results()});
    }
}

// A number typed digit by digit into a tab's own field is answered once at most, after it settles.
TEST_F(PlanByEar, EveryTabsOwnFieldIsAnsweredOnceAtMost) {
    int fields = 0;
    for (PlanTab* tab : window->findChildren<PlanTab*>()) {
        Show(*tab);
        for (QLineEdit* field : tab->findChildren<QLineEdit*>()) {
            if (!field->isVisible() || !field->isEnabled() || field->isReadOnly()) continue;
            SCOPED_TRACE(field->objectName().toStdString());
            ++fields;
            const QString text = field->text();
            field->setFocus();
            field->selectAll();
            Forget();
            QTest::keyClicks(field, text.isEmpty() ? QStringLiteral("12") : text);
            Quiet();
            EXPECT_LE(Announcements().size(), 1) << Announced();
        }
    }
    EXPECT_GE(fields, 3);
}

// Tab leaves a table in one step either way, in every tab; Ctrl+Tab turns the window's tab.
TEST_F(PlanByEar, TabLeavesEveryTableInOneStep) {
    const QList<QTableView*> tables = window->findChildren<QTableView*>();
    EXPECT_GE(tables.size(), 4);  // the values, the series, the lots, the compared plans
    for (QTableView* table : tables) {
        SCOPED_TRACE(table->objectName().toStdString());
        Show(*table);
        ASSERT_TRUE(table->isVisible());
        for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            table->setFocus();
            table->setCurrentIndex(table->model()->index(1, 1));
            QTest::keyClick(table, Qt::Key_Tab, modifiers);
            EXPECT_NE(QApplication::focusWidget(), table);
        }
    }
    auto* table = window->findChild<QTableView*>("Serie_Tabelle");
    table->setFocus();
    const int shown = window->Plan_Ansichten->currentIndex();
    QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(window->Plan_Ansichten->currentIndex(), shown);
}

// Each cell of every table with rows names its column's header, which a screen reader reads with
// the cell as the focus moves from column to column.
TEST_F(PlanByEar, EveryTablesCellsNameTheirColumnsHeader) {
    // The table of values fills in the background.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->Plan_Tabelle->model()->rowCount() > 0; }, 60000));
    int read = 0;
    for (QTableView* table : window->findChildren<QTableView*>()) {
        Show(*table);
        QAccessibleTableInterface* cells = QAccessible::queryAccessibleInterface(table)->tableInterface();
        ASSERT_NE(cells, nullptr);
        if (cells->rowCount() == 0) continue;
        SCOPED_TRACE(table->objectName().toStdString());
        ++read;
        for (int column = 0; column < cells->columnCount(); ++column) {
            const QList<QAccessibleInterface*> headers =
                cells->cellAt(0, column)->tableCellInterface()->columnHeaderCells();
            ASSERT_EQ(headers.size(), 1) << column;
            EXPECT_EQ(headers[0]->text(QAccessible::Name),
                      table->model()->headerData(column, Qt::Horizontal).toString().simplified())
                << column;
            // Qt makes the header cell anew for each call and leaves it to the caller.
            QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(headers[0]));
        }
    }
    EXPECT_GE(read, 2);  // the values and the standard's plan at least
}

// From the series tab's first control, Tab visits only what is seen, the result lines among it.
TEST_F(PlanByEar, TheSeriesTabsStopsAreSeenAndReachTheResultLines) {
    SeriesView& view = Series();
    view.Serie_Farbe->setFocus();
    QStringList visited;
    for (int i = 0; i < 40 && visited.count(view.Serie_Farbe->objectName()) < 2; ++i) {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
        visited << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    for (QWidget* line : {view.Serie_Gezogen, view.Serie_Annahme, view.Serie_Mittel})
        EXPECT_TRUE(visited.contains(line->objectName())) << line->objectName().toStdString();
}

// A long series tells a screen reader little while it runs: a few hundred events at most for
// 10^5 samples, however many slices it takes; its end is heard with the results.
TEST_F(PlanByEar, ALongSeriesIsQuietWhileItRunsAndHeardAtItsEnd) {
    SeriesView& view = Series();
    // Small samples, so that an emulated CPU draws the 10^5 of them in seconds too.
    view.Serie_n->setText("40");
    view.Serie_c->setText("2");
    view.Serie_Anzahl->setText("100000");
    view.Serie_Start->setFocus();
    Forget();
    QTest::keyClick(view.Serie_Start, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), view.Serie_Stop);
    // A deadline for a hang, not a measure of speed: an emulated CPU takes minutes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.Running(); }, 240000));
    EXPECT_EQ(view.Series()->Drawn(), 100000);
    EXPECT_LT(HeardCount(), 300u);
    // Each line and the histogram tell their state at the start and at the end, not at each display.
    // Not counted: the edits of a line's selectable text, which Qt reports now and then (under Wine)
    // after the end; while the series runs, the lines are plain labels, which report none.
    const auto selectableEdit = [](QAccessible::Event type) {
        return type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
               type == QAccessible::TextUpdated;
    };
    for (QWidget* told : {static_cast<QWidget*>(view.Serie_Gezogen), static_cast<QWidget*>(view.Serie_Annahme),
                          static_cast<QWidget*>(view.Serie_Mittel), static_cast<QWidget*>(view.Serie_Anpassung),
                          static_cast<QWidget*>(view.Serie_Histogramm)})
        EXPECT_LE(
            EventsOf(told) - std::count_if(heard_.begin(), heard_.end(),
                                           [&](const Heard& h) { return h.object == told && selectableEdit(h.type); }),
            6)
            << told->objectName().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), view.Serie_Start);
    const QString end = Settled().last();
    EXPECT_EQ(end, QStringLiteral("Serie beendet. %1. %2. %3. %4")
                       .arg(view.Serie_Gezogen->text(), view.Serie_Annahme->text(), view.Serie_Mittel->text(),
                            view.Serie_Anpassung->text()));
    EXPECT_TRUE(end.contains("100.000 von 100.000")) << end.toStdString();
    // What the lines and the table read now is the end's.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view.Serie_Gezogen)->text(QAccessible::Name),
              view.Serie_Gezogen->text());
}

// Alt+N stops a series where it stands, and that is heard.
TEST_F(PlanByEar, AnhaltenByItsKeyIsHeardWithWhereTheSeriesStopped) {
    SeriesView& view = Series();
    view.Serie_Anzahl->setText(QString::number(kSeriesMostSamples));  // far more than drawn before the key
    view.Serie_Start->setFocus();
    QTest::keyClick(view.Serie_Start, Qt::Key_Space);
    ASSERT_TRUE(view.Running());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view.Running(); }, kHangDeadline));  // a mnemonic clicks a moment later
    EXPECT_LT(view.Series()->Drawn(), kSeriesMostSamples);
    EXPECT_EQ(QApplication::focusWidget(), view.Serie_Start);
    EXPECT_TRUE(Settled().last().startsWith("Serie angehalten. Gezogene Stichproben: "));
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads from the windows, through Qt's accessibility interfaces:
// the name beside every field and list, the pictures and what they show, the info page.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <map>

#include "tests/ui/PageTestSupport.h"
#include "ui/Unit1.h"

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
    EXPECT_EQ(texts, 18);  // four title lines, two contact lines, twelve description lines
    EXPECT_TRUE(
        Accessible(form, "Image3")->text(QAccessible::Description).startsWith(QString::fromUtf8("Rote Säulen")));
}

}  // namespace

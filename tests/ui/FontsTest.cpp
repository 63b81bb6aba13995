// SPDX-License-Identifier: GPL-3.0-or-later
// The built-in faces. CTest runs this with a font configuration that holds only DejaVu, so
// that nothing but the program's own faces can give the windows the metrics they were laid
// out for.
#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/common/Fonts.h"
#include "ui/main/Notebook.h"
#include "ui/main/Unit1.h"
#include "ui/main/Unit2.h"
#include "ui/main/Unit3.h"

namespace {

const QStringList kBuiltInFamilies{"Liberation Sans", "Liberation Serif"};
// Qt lists the generic names too, whatever is installed.
const QStringList kGenericFamilies{"Sans Serif", "Serif", "Monospace"};

// Guards the test set-up: with the desktop's fonts visible the other tests prove nothing.
TEST(Fonts, OnlyDejaVuIsInstalledBesideTheBuiltInFaces) {
    for (const QString& family : QFontDatabase::families())
        EXPECT_TRUE(family.startsWith("DejaVu") || kBuiltInFamilies.contains(family) ||
                    kGenericFamilies.contains(family))
            << family.toStdString();
}

TEST(Fonts, EveryStyleTheWindowsUseIsBuiltIn) {
    const struct {
        QFont font;
        const char* family;
        const char* style;
    } cases[] = {
        {Sans(13), "Liberation Sans", "Regular"},
        {Sans(13, true), "Liberation Sans", "Bold"},
        {Sans(16, true, true), "Liberation Sans", "Bold Italic"},
        {UiFont({Face::Serif, 13}), "Liberation Serif", "Regular"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(QFontInfo(c.font).family().toStdString(), c.family);
        EXPECT_EQ(QFontInfo(c.font).bold(), c.font.bold());
        EXPECT_EQ(QFontInfo(c.font).italic(), c.font.italic());
        EXPECT_TRUE(QFontDatabase::styles(c.family).contains(c.style));
    }
}

// What a control needs across: its text in its font, or for a button all it shows.
int NeededWidth(const QWidget& control, const QString& text) {
    if (auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // The style puts the icon, then a 4-pixel gap, then the text.
        const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return glyph + QFontMetrics(button->font()).size(Qt::TextShowMnemonic, text).width() + button->width() -
               contents.width();
    }
    return QFontMetrics(control.font()).horizontalAdvance(text) + control.width() - control.contentsRect().width();
}

QString TextOf(const QWidget& control) {
    if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(&control)) return box->title();
    return {};
}

// Every control with a text whose text does not fit it, or that reaches beyond its parent.
QStringList Clipped(QWidget& window) {
    QStringList clipped;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const QString text = TextOf(*control);
        if (text.isEmpty()) continue;
        const int needed = NeededWidth(*control, text);
        const QRect room = control->parentWidget()->contentsRect();
        if (needed > control->width() || control->x() + control->width() > room.right() + 1)
            clipped << QString("%1 needs %2, has %3 of %4")
                           .arg(control->objectName())
                           .arg(needed)
                           .arg(control->width())
                           .arg(room.right() + 1 - control->x());
    }
    return clipped;
}

TEST(Fonts, NoTextIsClipped) {
    TIntroWin introWin;
    TForm1 form1{QStringLiteral(",")};
    form1.show();
    // Six-thousand-ball counts are the widest results.
    const struct {
        int page;
        const char* list;
        const char* start;
        const char* size;
    } runs[] = {
        {0, "Stichauswahl_bin", "start_bin", "Stichwahl_bin"},
        {1, "Stichauswahl_hyp", "Start_hyp", "Stichwahl_hyp"},
    };
    for (const auto& run : runs) {
        form1.TabbedNotebook1->setCurrentIndex(run.page);
        form1.findChild<QComboBox*>(run.list)->setCurrentText("6400");
        QTest::mouseClick(form1.findChild<QAbstractButton*>(run.start), Qt::LeftButton);
        ASSERT_EQ(form1.findChild<QLabel*>(run.size)->text(), "6400");
    }
    QStringList clipped = Clipped(introWin) + Clipped(*form1.Form2);
    // A page has its size once it is shown.
    for (int page = 0; page < form1.TabbedNotebook1->count(); ++page) {
        form1.TabbedNotebook1->setCurrentIndex(page);
        clipped += Clipped(*form1.TabbedNotebook1->widget(page));
    }
    EXPECT_EQ(clipped.join("; ").toStdString(), "");
}

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/PageBuilding.h"

#include <QLabel>
#include <QPushButton>

#include "ui/common/Assets.h"
#include "ui/common/Controls.h"

namespace {
constexpr QSize kGlyphSize(18, 18);
}

QLabel* AddLabel(TForm1& form, const Member<QLabel>& member, QWidget* parent, const QString& text, const QRect& area,
                 const QFont& font) {
    QLabel* label = PlaceLabel(parent, member.name, text, area, font);
    form.*member.slot = label;
    return label;
}

QLabel* AddGrowingLabel(TForm1& form, const Member<QLabel>& member, QWidget* parent, const QString& text,
                        const QPoint& at, const QFont& font) {
    QLabel* label = AddLabel(form, member, parent, QString(), QRect(at, QSize()), font);
    SetGrowingText(*label, text);
    return label;
}

void SetGrowingText(QLabel& label, const QString& text) {
    label.setText(text);
    label.adjustSize();
    // An empty label shows nothing, but a screen reader would read its box's title for it.
    label.setVisible(!text.isEmpty());
}

QPushButton* AddButton(TForm1& form, const Member<QPushButton>& member, QWidget* parent, const QString& text,
                       const QRect& area, const QFont& font, bool withGlyph) {
    QPushButton* button = Create(form, member, parent);
    button->setFont(font);
    button->setText(text);
    button->setAccessibleName(QString(text).remove('&').trimmed());  // the blanks only make room for the glyph
    button->setGeometry(area);
    // Enter presses the focused button, as Space does. No button is the window's default,
    // so Enter in a field presses nothing.
    button->setAutoDefault(true);
    if (withGlyph) {
        button->setIcon(ButtonGlyph());
        button->setIconSize(kGlyphSize);
    }
    return button;
}

void SetFocusOrder(const std::vector<QWidget*>& order) {
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

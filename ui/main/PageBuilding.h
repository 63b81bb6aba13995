// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <type_traits>
#include <vector>

#include "ui/common/Fonts.h"
#include "ui/main/Unit1.h"

// A control of the main window: where the window keeps it, and its name, which is also
// its object name.
template <class Widget>
struct Member {
    Widget* TForm1::*slot;
    const char* name;
};

#define FORM1_MEMBER(m) \
    Member<std::remove_pointer_t<decltype(TForm1::m)>> { &TForm1::m, #m }

// Creates the control, names it and stores it in the window.
template <class Widget>
Widget* Create(TForm1& form, const Member<Widget>& member, QWidget* parent) {
    auto* widget = new Widget(parent);
    widget->setObjectName(member.name);
    form.*member.slot = widget;
    return widget;
}

template <class Widget>
Widget* Get(const TForm1& form, const Member<Widget>& member) {
    return form.*member.slot;
}

// A label with its text at the top left of an area, widened where the text needs more.
QLabel* AddLabel(TForm1& form, const Member<QLabel>& member, QWidget* parent, const QString& text, const QRect& area,
                 const QFont& font);

// A label that grows with its text, as the result labels do.
QLabel* AddGrowingLabel(TForm1& form, const Member<QLabel>& member, QWidget* parent, const QString& text,
                        const QPoint& at, const QFont& font);
void SetGrowingText(QLabel& label, const QString& text);

// A push button; withGlyph puts the program's button glyph before the text.
QPushButton* AddButton(TForm1& form, const Member<QPushButton>& member, QWidget* parent, const QString& text,
                       const QRect& area, const QFont& font, bool withGlyph);

// Tab moves through the controls in this order.
void SetFocusOrder(const std::vector<QWidget*>& order);

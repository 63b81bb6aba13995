// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <algorithm>

#include "ui/main/Notebook.h"

// Where a control stands, what it says and in which font.
struct Placed {
    const char* name;
    const char* parent;  // empty: the window or page checked, or a page of its notebook
    QRect geometry;      // width -1: the control grows with its text from this corner
    const char* text;    // null: not checked
    int pixelSize;       // 0: not checked
    bool bold;
    bool italic;
};

inline QString TextOf(const QWidget& widget) {
    if (auto* label = qobject_cast<const QLabel*>(&widget)) return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(&widget)) return button->text();
    if (auto* box = qobject_cast<const QGroupBox*>(&widget)) return box->title();
    return {};
}

// Checks the control named p.name inside root, the window or page that the row is about.
inline void ExpectPlaced(const QWidget& root, const Placed& p) {
    SCOPED_TRACE(p.name);
    auto* widget = root.findChild<QWidget*>(p.name);
    ASSERT_NE(widget, nullptr);
    if (*p.parent != '\0') {
        EXPECT_EQ(widget->parentWidget()->objectName(), p.parent);
    } else {
        const auto* notebook = root.findChild<const Notebook*>();
        EXPECT_TRUE(widget->parentWidget() == &root || (notebook && notebook->indexOf(widget->parentWidget()) >= 0));
    }
    if (p.geometry.width() < 0) {
        EXPECT_EQ(widget->pos(), p.geometry.topLeft());
        EXPECT_GE(widget->width(), widget->sizeHint().width());
    } else if (qobject_cast<QLabel*>(widget)) {  // a text is never cut off
        const int textWidth = widget->fontMetrics().horizontalAdvance(TextOf(*widget));
        EXPECT_EQ(widget->geometry(),
                  QRect(p.geometry.topLeft(), QSize(std::max(p.geometry.width(), textWidth), p.geometry.height())));
    } else {
        EXPECT_EQ(widget->geometry(), p.geometry);
    }
    if (p.text) {
        EXPECT_EQ(TextOf(*widget), QString::fromUtf8(p.text));
    }
    if (p.pixelSize) {
        EXPECT_EQ(widget->font().pixelSize(), p.pixelSize);
        EXPECT_EQ(widget->font().bold(), p.bold);
        EXPECT_EQ(widget->font().italic(), p.italic);
    }
}

template <std::size_t N>
void ExpectPlaced(const QWidget& root, const Placed (&places)[N]) {
    for (const Placed& p : places) ExpectPlaced(root, p);
}

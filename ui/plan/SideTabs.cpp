// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/plan/SideTabs.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTextOption>

namespace {

constexpr int kPadding = 8;
constexpr Qt::TextFlag kWrap = Qt::TextWordWrap;

// A tab bar on the left, as narrow as its longest word: a longer name takes two lines, and
// each tab is drawn as the style draws it on its side, its name across it.
class SideTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        const QRect lines = fontMetrics().boundingRect(QRect(0, 0, Width() - 2 * kPadding, 1000),
                                                       Qt::AlignCenter | kWrap | Qt::TextShowMnemonic, tabText(index));
        return {Width(), lines.height() + 2 * kPadding};
    }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab tab;
            initStyleOption(&tab, i);
            painter.drawControl(QStyle::CE_TabBarTabShape, tab);
            const QRect text = tab.rect.adjusted(kPadding, 0, -kPadding, 0);
            painter.drawItemText(text, Qt::AlignCenter | kWrap | Qt::TextShowMnemonic, tab.palette,
                                 tab.state & QStyle::State_Enabled, tabText(i), QPalette::WindowText);
        }
    }

private:
    // The longest word of any name, with room on either side.
    int Width() const {
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            for (const QString& word : tabText(i).split(QLatin1Char(' ')))
                widest = std::max(widest, fontMetrics().horizontalAdvance(QString(word).remove(QLatin1Char('&'))));
        return widest + 3 * kPadding;
    }
};

}  // namespace

SideTabs::SideTabs(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new SideTabBar(this));
    setTabPosition(QTabWidget::West);
    setElideMode(Qt::ElideNone);
    setUsesScrollButtons(false);
}

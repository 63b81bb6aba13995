// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/Notebook.h"

#include <QKeySequence>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <algorithm>
#include <qdrawutil.h>

#include "ui/common/Accessibility.h"

namespace {
constexpr int kEdge = 4;  // space between a page and the notebook's left, right and bottom edges
}

QSize NotebookTabs::tabSizeHint(int index) const {
    return {fontMetrics().horizontalAdvance(tabText(index)) + 2 * kMargin, kHeight};
}

void NotebookTabs::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int i = 0; i < count(); ++i)
        if (i != currentIndex()) DrawTab(painter, i);
    if (currentIndex() >= 0) DrawTab(painter, currentIndex());
}

// Light left and top edges with cut corners, dark right edge, the caption centred.
void NotebookTabs::DrawTab(QPainter& painter, int index) const {
    const bool chosen = index == currentIndex();
    QRect tab = tabRect(index);
    tab = chosen ? tab.adjusted(-2, 0, 2, 0) : QRect(tab.left(), 2, tab.width(), kPaneTop - 2);
    tab.setLeft(std::max(tab.left(), 0));
    const QPalette& colours = palette();
    painter.fillRect(tab.adjusted(1, 1, -1, 0), colours.button());
    painter.setPen(colours.light().color());
    painter.drawLine(tab.left(), tab.bottom(), tab.left(), tab.top() + 2);
    painter.drawPoint(tab.left() + 1, tab.top() + 1);
    painter.drawLine(tab.left() + 2, tab.top(), tab.right() - 2, tab.top());
    painter.setPen(colours.shadow().color());
    painter.drawPoint(tab.right() - 1, tab.top() + 1);
    painter.drawLine(tab.right(), tab.top() + 2, tab.right(), tab.bottom());
    painter.setPen(colours.dark().color());
    painter.drawLine(tab.right() - 1, tab.top() + 2, tab.right() - 1, tab.bottom());
    painter.setPen(colours.windowText().color());
    painter.drawText(tab.adjusted(0, chosen ? 0 : 1, 0, chosen ? -2 : 0), Qt::AlignCenter, tabText(index));
}

Notebook::Notebook(QWidget* parent) : QWidget(parent), tabs_(new NotebookTabs(this)), pages_(new QStackedWidget(this)) {
    tabs_->setObjectName("NotebookTabs");
    tabs_->setDrawBase(false);
    tabs_->setExpanding(false);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->setUsesScrollButtons(false);
    tabs_->setFocusPolicy(Qt::NoFocus);  // the pages' own focus orders stay as they are
    connect(tabs_, &QTabBar::currentChanged, this, &Notebook::setCurrentIndex);

    AddTurnKeys(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1);
    // Not Ctrl+Shift+Backtab: X11 sends Backtab for Shift+Tab, but the shortcut map looks
    // such a key up under the key's unshifted form, Tab, with Shift still held.
    AddTurnKeys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1);
    // The common desktop keys for the same.
    AddTurnKeys(QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1);
    AddTurnKeys(QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1);
}

QWidget* Notebook::addPage(const QString& caption) {
    auto* page = new QWidget;
    NamePage(*page, caption);
    pages_->addWidget(page);
    const int index = tabs_->addTab(caption);
    tabs_->setAccessibleTabName(index, caption.trimmed());
    return page;
}

void Notebook::setTabFont(const QFont& font) { tabs_->setFont(font); }

int Notebook::count() const { return pages_->count(); }
int Notebook::currentIndex() const { return pages_->currentIndex(); }
QWidget* Notebook::widget(int index) const { return pages_->widget(index); }
int Notebook::indexOf(const QWidget* page) const { return pages_->indexOf(page); }
QString Notebook::tabText(int index) const { return tabs_->tabText(index); }

void Notebook::setCurrentIndex(int index) {
    if (index < 0 || index >= count() || index == currentIndex()) return;
    tabs_->setCurrentIndex(index);
    pages_->setCurrentIndex(index);
    update();
    emit currentChanged(index);
}

void Notebook::AddTurnKeys(const QKeySequence& keys, int step) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this,
            [this, step] { setCurrentIndex((currentIndex() + step + count()) % count()); });
}

void Notebook::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect pane(0, NotebookTabs::kPaneTop, width(), height() - NotebookTabs::kPaneTop);
    const QBrush face = palette().button();
    qDrawWinPanel(&painter, pane, palette(), false, &face);
}

void Notebook::resizeEvent(QResizeEvent*) {
    tabs_->setGeometry(0, 0, width(), NotebookTabs::kHeight);
    pages_->setGeometry(PageOrigin().x(), PageOrigin().y(), width() - 2 * kEdge, height() - PageOrigin().y() - kEdge);
}

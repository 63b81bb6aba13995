// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTabBar>
#include <QWidget>

class QStackedWidget;

// A notebook with one row of tabs above a stack of pages, drawn as raised panels in the
// button-face colour. Every page's area starts at PageOrigin() inside the notebook and keeps
// 4 pixels to the other edges, whatever the tab font, so that controls can be placed on the
// pages in exact pixels. The tabs are as wide as their captions, blanks included, plus a
// small margin; Ctrl+Tab and Ctrl+Shift+Tab, or Ctrl+PageDown and Ctrl+PageUp, turn the pages. The notebook's own font
// is the pages' font.
class Notebook : public QWidget {
    Q_OBJECT

public:
    explicit Notebook(QWidget* parent = nullptr);

    static constexpr QPoint PageOrigin() { return {4, 27}; }

    // Appends a page with this tab caption; the page is the notebook's to keep.
    QWidget* addPage(const QString& caption);
    void setTabFont(const QFont& font);

    // Named as in the usual tab widget, so that code written for one reads the same here.
    int count() const;
    int currentIndex() const;
    QWidget* widget(int index) const;
    int indexOf(const QWidget* page) const;  // -1 for a widget that is no page
    QString tabText(int index) const;
    QTabBar* tabBar() const { return tabs_; }

public slots:
    void setCurrentIndex(int index);

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddTurnKeys(const QKeySequence& keys, int step);

    QTabBar* tabs_;
    QStackedWidget* pages_;
};

// The notebook's tab row: each tab as wide as its caption. The chosen tab stands 2 pixels
// taller and wider than the others and covers the pane's top edge below it, so that it
// joins its page.
class NotebookTabs : public QTabBar {
    Q_OBJECT

public:
    using QTabBar::QTabBar;

    static constexpr int kHeight = 25;   // down to the pane's top edge, which is 2 pixels thick
    static constexpr int kPaneTop = 23;  // where that edge starts
    static constexpr int kMargin = 6;    // on each side of a caption

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawTab(QPainter& painter, int index) const;
};

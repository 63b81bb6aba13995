// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

#include "urn/SampleRun.h"

class QComboBox;
class QLabel;
class QTabWidget;
class QWidget;

// What assistive technology, a screen reader for one, learns about the pictures: a name, and
// in words what is drawn, since the balls themselves cannot be read out.

// Widgets take the roles given by SetAccessibleRole, fields read out whole, and the size lists
// keep their names. Call once after the application object exists.
void InstallAccessibility();

// A simulation page's picture: its name, and that nothing is drawn yet.
void DescribeEmptySample(QWidget& picture);

// After a run: the sample size, the kind of draw and the six counts in colour order.
void DescribeSample(QWidget& picture, SampleKind kind, const RunResult& result);

// After a run, for a screen reader: "Unter den n = 200 gezogenen Kugeln waren 173 weiße, …".
void AnnounceSample(QWidget& window, const RunResult& result);

// The program picture on the splash and the info page.
void DescribeProgramPicture(QWidget& picture);

// What a plain widget is to assistive technology where its class does not say it: a page of
// the notebook, a text to be read.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

// Speaks `text` through a screen reader once, without moving the focus: as an announcement
// where Qt has one (6.8), otherwise as a notice shown in the window, which screen readers
// speak as it appears.
void Announce(QWidget& window, const QString& text);

// Speaks `text` as Announce does, once the window has been quiet for a moment: a newer call
// for the same window within that moment replaces it, so that a burst of changes (a number
// typed digit by digit, a key held down, a result that changes twice) is heard once, with
// its last words. `widget` is any widget of the window. Every result that changes by the
// user's doing, without the focus moving, is told this way.
void AnnounceSettled(QWidget& widget, const QString& text);

// A list tells a screen reader its new entry whenever it changes, also while closed.
void SpeakChoices(QComboBox& list);
// What a screen reader does not hear of a focused closed list's new entry by itself: the
// entry before Qt 6.8, which reports only a change of the list's name; nothing later. For
// an announcement that also says what the choice changed, in place of SpeakChoices.
QString UnheardChoice(const QComboBox& list);

// A widget's value for a screen reader, such as a chart's read-out at its cursor; the widget
// needs a role of its own (SetAccessibleRole). The value also opens the widget's description,
// so that it is heard when the focus comes to it. Under the focus the change is not told: what
// changes by keys is announced; the new description is told once the focus has gone on.
void SetAccessibleValue(QWidget& widget, const QString& value);

// A caption's name for a screen reader: its text without the mnemonic's mark (Qt 6.8 reads
// the mark out); the field it labels reports the mnemonic as its shortcut.
void NameCaption(QLabel& caption);

// A page of a row of tabs, in the page role and named as its tab: as the keys turn to it, a
// screen reader names it with the focus inside, also where it does not take a tab row's choice
// for news (Orca 43, whose Qt 6.4 offers no selection of a tab row).
void NamePage(QWidget& page, const QString& caption);
// Each page of `tabs` as NamePage, under its tab's caption; after the last page is added.
void NameTabPages(QTabWidget& tabs);

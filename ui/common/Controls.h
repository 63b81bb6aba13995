// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGridLayout>
#include <QImage>
#include <QRect>
#include <QString>
#include <Qt>
#include <span>

class QComboBox;
class QFont;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of every window, made one way: each with its object name (by which the tests
// and a screen reader's tree find it), each caption the buddy label of its control, and the
// control named for a screen reader after its caption unless a name of its own is set after.

template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A caption as a screen reader names its control: without the accelerator mark and the closing colon.
QString CaptionName(const char* caption);

// A caption for `buddy`: Alt with its marked letter moves the focus there.
QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent = nullptr);

// A line edit showing `text`.
QLineEdit* Field(const char* name, const char* text = "", QWidget* parent = nullptr);

// A drop-down list of `entries`, the first chosen.
QComboBox* ChoiceList(const char* name, std::span<const char* const> entries, QWidget* parent = nullptr);

// A push button. One that opens a dialog ends its text in " …"; a screen reader's name leaves
// that out. Otherwise the name follows the text, also when the button changes it.
QPushButton* Button(const char* name, const char* text, QWidget* parent = nullptr);

// In `grid`: the caption at (row, column), the control after it; the control named `name`
// and, after the caption, for a screen reader.
void PlaceWithCaption(QGridLayout* grid, int row, int column, QWidget* control, const char* name, const char* caption);

template <class Control>
Control* PlaceCaptioned(QGridLayout* grid, int row, int column, Control* control, const char* name,
                        const char* caption) {
    PlaceWithCaption(grid, row, column, control, name, caption);
    return control;
}

// A captioned line edit in a grid: one to type into, or one that shows a result.
enum class FieldUse { Input, Result };
QLineEdit* PlaceField(QGridLayout* grid, int row, int column, const char* name, const char* caption,
                      const char* text = "", FieldUse use = FieldUse::Input);
QComboBox* PlaceList(QGridLayout* grid, int row, int column, const char* name, const char* caption,
                     std::span<const char* const> entries);

// Makes a line edit at least wide enough for `longest`: the text's advance, the edit's inner
// margin of 2 on each side (fixed in Qt), its frame and room for the cursor.
void FitTo(QLineEdit* field, const QString& longest);

// The main window's pages place their controls at absolute positions, as they were designed.

// A label named `name` (its object name too) showing `text` from the top of `area`, left
// aligned unless told otherwise. A text wider than the area in our faces widens the label
// to the text, as a self-sizing label does: a text is never cut off.
QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, const QRect& area, const QFont& font,
                   Qt::Alignment horizontal = Qt::AlignLeft);

// A picture control named `name`: the image drawn unscaled from the top-left corner of
// `area`, cut off at its edges.
QLabel* PlacePicture(QWidget* parent, const char* name, const QImage& image, const QRect& area);

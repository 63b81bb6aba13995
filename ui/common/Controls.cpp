// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Controls.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "ui/common/Accessibility.h"

namespace {

const QString kOpensDialog = QStringLiteral(" …");

}  // namespace

QString CaptionName(const char* caption) {
    QString name = QString::fromUtf8(caption).remove('&');
    if (name.endsWith(':')) name.chop(1);
    return name.trimmed();
}

QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    NameCaption(*label);
    return label;
}

QLineEdit* Field(const char* name, const char* text, QWidget* parent) {
    return Named(new QLineEdit(QString::fromUtf8(text), parent), name);
}

QComboBox* ChoiceList(const char* name, std::span<const char* const> entries, QWidget* parent) {
    auto* list = Named(new QComboBox(parent), name);
    for (const char* entry : entries) list->addItem(QString::fromUtf8(entry));
    return list;
}

QPushButton* Button(const char* name, const char* text, QWidget* parent) {
    const QString shown = QString::fromUtf8(text);
    auto* button = Named(new QPushButton(shown, parent), name);
    if (shown.endsWith(kOpensDialog)) button->setAccessibleName(shown.chopped(kOpensDialog.size()).remove('&'));
    return button;
}

void PlaceWithCaption(QGridLayout* grid, int row, int column, QWidget* control, const char* name, const char* caption) {
    control->setObjectName(QString::fromLatin1(name));
    control->setAccessibleName(CaptionName(caption));
    grid->addWidget(Caption(caption, control), row, column);
    grid->addWidget(control, row, column + 1);
}

QLineEdit* PlaceField(QGridLayout* grid, int row, int column, const char* name, const char* caption, const char* text,
                      FieldUse use) {
    auto* field = PlaceCaptioned(grid, row, column, new QLineEdit(QString::fromUtf8(text)), name, caption);
    field->setReadOnly(use == FieldUse::Result);
    return field;
}

QComboBox* PlaceList(QGridLayout* grid, int row, int column, const char* name, const char* caption,
                     std::span<const char* const> entries) {
    return PlaceCaptioned(grid, row, column, ChoiceList(name, entries), name, caption);
}

void FitTo(QLineEdit* field, const QString& longest) {
    constexpr int kInnerMargin = 2, kCursorRoom = 2;
    const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(longest) + 2 * (kInnerMargin + frame) + kCursorRoom);
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, const QRect& area, const QFont& font,
                   Qt::Alignment horizontal) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    label->setGeometry(area.x(), area.y(), std::max(area.width(), textWidth), area.height());
    return label;
}

QLabel* PlacePicture(QWidget* parent, const char* name, const QImage& image, const QRect& area) {
    auto* picture = new QLabel(parent);
    picture->setObjectName(QString::fromLatin1(name));
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(QPixmap::fromImage(image));
    picture->setGeometry(area);
    return picture;
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Table.h"

QString DelimitedText(const TableContents& contents, QChar delimiter) {
    QString text = contents.header.join(delimiter) + '\n';
    for (const QStringList& row : contents.rows) text += row.join(delimiter) + '\n';
    return text;
}

QChar CsvDelimiter(const QLocale& locale) { return locale.decimalPoint() == QStringLiteral(",") ? ';' : ','; }

void TableModel::SetContents(TableContents contents) {
    beginResetModel();
    contents_ = std::move(contents);
    endResetModel();
}

int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(contents_.rows.size()); }

int TableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(contents_.header.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const QString& cell = contents_.rows[std::size_t(index.row())][index.column()];
    switch (role) {
    case Qt::DisplayRole: return cell;
    // The column's name with the cell, as a screen reader reads one cell after another.
    case Qt::AccessibleTextRole: return contents_.header[index.column()] + ": " + cell;
    case Qt::TextAlignmentRole: return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return contents_.header.value(section);
}

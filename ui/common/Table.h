// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <QStringList>
#include <vector>

// The table of values as texts, the way the window shows them; the same texts go into the
// clipboard and the CSV file.
struct TableContents {
    QStringList header;
    std::vector<QStringList> rows;
};

// The rows with a header line, the cells divided by `delimiter`, each line ended by "\n".
QString DelimitedText(const TableContents& contents, QChar delimiter);

// Between a CSV file's cells: ';' where the locale's decimal separator is the comma, as
// spreadsheets read them, else ','.
QChar CsvDelimiter(const QLocale& locale);

// The model behind the table view: read only, numbers right-aligned, every cell readable on
// its own by a screen reader.
class TableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetContents(TableContents contents);
    const TableContents& Contents() const { return contents_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TableContents contents_;
};

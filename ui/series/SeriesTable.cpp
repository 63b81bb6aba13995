// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/series/SeriesTable.h"

#include <QStringList>
#include <iterator>

#include "calc/TextConversion.h"
#include "ui/series/SeriesTexts.h"

namespace {

constexpr int kColumns = static_cast<int>(std::size(series_texts::kTableHeaders));
// The columns that change while a series runs: the observed count and share.
constexpr int kFirstObserved = 1;
constexpr int kLastObserved = 2;

}  // namespace

std::vector<std::int32_t> SeriesRows(const std::vector<std::int64_t>& histogram, const CountDistribution& exact) {
    std::vector<std::int32_t> rows;
    const std::size_t size = std::min(histogram.size(), exact.masses.size());
    for (std::size_t k = 0; k < size; ++k) {
        if (histogram[k] > 0 || exact.masses[k] >= kSeriesShownMass) rows.push_back(static_cast<std::int32_t>(k));
    }
    return rows;
}

QString ProbabilityText(long double probability, const QLocale& locale) {
    return QString::fromStdString(ResultText(probability, locale.decimalPoint().toStdString()));
}

QString ShareText(double share, const QLocale& locale) { return locale.toString(share, 'f', 6); }

SeriesTableModel::SeriesTableModel(const QLocale& locale, QObject* parent)
    : QAbstractTableModel(parent), locale_(locale) {}

void SeriesTableModel::Show(const SampleSeries* series, const CountDistribution* exact) {
    beginResetModel();
    series_ = series;
    exact_ = exact;
    rows_ = series && exact ? SeriesRows(series->Histogram(), *exact) : std::vector<std::int32_t>{};
    endResetModel();
}

void SeriesTableModel::Refresh() {
    if (series_ == nullptr || exact_ == nullptr) return;
    // Rows only come (a k that occurs stays): each new one is inserted where it belongs, so the
    // rows after it keep their selection.
    const std::vector<std::int32_t> rows = SeriesRows(series_->Histogram(), *exact_);
    for (std::size_t at = 0; at < rows.size(); ++at) {
        if (at < rows_.size() && rows_[at] == rows[at]) continue;
        beginInsertRows({}, static_cast<int>(at), static_cast<int>(at));
        rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), rows[at]);
        endInsertRows();
    }
    if (rows_.empty()) return;
    emit dataChanged(index(0, kFirstObserved), index(rowCount() - 1, kLastObserved), {Qt::DisplayRole});
}

bool SeriesTableModel::RowsChanged() const {
    return series_ && exact_ && SeriesRows(series_->Histogram(), *exact_) != rows_;
}

int SeriesTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SeriesTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QString SeriesTableModel::Cell(int row, int column) const {
    const std::int32_t k = rows_[static_cast<std::size_t>(row)];
    const std::int64_t count = series_->Histogram()[static_cast<std::size_t>(k)];
    switch (column) {
    case 0: return QString::number(k);
    case 1: return QString::number(count);
    case 2: return ShareText(series_->Drawn() > 0 ? double(count) / double(series_->Drawn()) : 0.0, locale_);
    default: return ProbabilityText(exact_->masses[static_cast<std::size_t>(k)], locale_);
    }
}

QVariant SeriesTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return Cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant SeriesTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= kColumns) return {};
    return QString::fromUtf8(series_texts::kTableHeaders[section]);
}

QString SeriesTableModel::Text(QChar separator) const {
    QStringList lines;
    QStringList header;
    for (const char* h : series_texts::kTableHeaders) header << QString::fromUtf8(h);
    lines << header.join(separator);
    for (int row = 0; row < rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < kColumns; ++column) cells << Cell(row, column);
        lines << cells.join(separator);
    }
    return lines.join('\n') + '\n';
}

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <vector>

#include "calc/CountDistribution.h"
#include "urn/SampleSeries.h"

// The rows a series shows, in the table and as the chart's range: every k that occurred or
// whose exact probability is at least kSeriesShownMass, in increasing order.
inline constexpr long double kSeriesShownMass = 1e-6L;
std::vector<std::int32_t> SeriesRows(const std::vector<std::int64_t>& histogram, const CountDistribution& exact);

// How the series' numbers are written: probabilities as the calculator writes its results
// (twelve decimals), observed shares with six, counts as plain integers.
QString ProbabilityText(long double probability, const QLocale& locale);
QString ShareText(double share, const QLocale& locale);

// The table of a series: k, observed count, observed share, exact probability.
class SeriesTableModel : public QAbstractTableModel {
public:
    explicit SeriesTableModel(const QLocale& locale, QObject* parent = nullptr);

    // Shows the series' counts against `exact` (both outlive the model's use of them, or
    // are replaced by the next call); null empties the table.
    void Show(const SampleSeries* series, const CountDistribution* exact);
    // The same series after more samples: only the rows that came are new to the view, so
    // a selection and a screen reader's place in the table survive a running series.
    void Refresh();
    // Whether the series' rows are others than the table's: a k has come.
    bool RowsChanged() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The whole table with its header row, cells joined by `separator`, lines by "\n".
    QString Text(QChar separator) const;

private:
    QString Cell(int row, int column) const;

    const SampleSeries* series_ = nullptr;
    const CountDistribution* exact_ = nullptr;
    std::vector<std::int32_t> rows_;
    QLocale locale_;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "calc/CountDistribution.h"
#include "urn/SampleSeries.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPainter;
class QRectF;
class QProgressBar;
class QPushButton;
class QTableView;
class SeriesChart;
class SeriesTableModel;

// A series of samples from the urn against the exact distribution: the same sample drawn
// again and again, its counts of defectives as a histogram under the binomial or
// hypergeometric probabilities, the share the plan accepts beside L(p). The series runs in
// slices from a timer, so every window stays usable while it draws. Numbers are read and
// written in `locale`; the samples come from a Random64 started at the seed in Serie_Startwert,
// so a seed repeats its series on every machine.
class SeriesView : public QWidget {
    Q_OBJECT

public:
    explicit SeriesView(const QLocale& locale = QLocale::system(), QWidget* parent = nullptr);
    ~SeriesView() override;

    // The plan fields' values, as the window hands them over; a running series keeps its own.
    void SetPlan(std::int64_t n, std::int64_t c);

    bool Running() const { return timer_.isActive(); }
    const SampleSeries* Series() const { return series_.get(); }
    const CountDistribution* Exact() const { return exact_ ? &*exact_ : nullptr; }

    void Serie_StartClick();
    void Serie_StopClick();

    // Exports as the plan window's; each says what went wrong in a message box and returns
    // false. The picture's format follows the file's ending: .png, .svg or .pdf.
    void CopyTable() const;
    bool SaveTable(const QString& path) const;
    bool SavePicture(const QString& path) const;

    QComboBox* Serie_Farbe = nullptr;
    QComboBox* Serie_Art = nullptr;
    QLineEdit* Serie_n = nullptr;
    QLineEdit* Serie_c = nullptr;
    QLineEdit* Serie_Anzahl = nullptr;
    QLineEdit* Serie_Startwert = nullptr;
    QPushButton* Serie_Start = nullptr;
    QPushButton* Serie_Stop = nullptr;
    QLabel* Serie_Urne = nullptr;
    SeriesChart* Serie_Histogramm = nullptr;
    QLabel* Serie_Gezogen = nullptr;
    QLabel* Serie_Annahme = nullptr;
    QLabel* Serie_Mittel = nullptr;
    QLabel* Serie_Anpassung = nullptr;
    QProgressBar* Serie_Fortschritt = nullptr;
    QTableView* Serie_Tabelle = nullptr;
    QPushButton* Serie_Kopieren = nullptr;
    QPushButton* Serie_CSV = nullptr;
    QPushButton* Serie_Bild = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildSettings();
    QWidget* BuildResults();
    QWidget* BuildTable();
    QLayout* BuildProgressAndExports();
    std::optional<SeriesPlan> ReadPlan();
    void DrawSlice();
    void ShowUrn();
    void ShowProgress();
    void ShowNothingYet();
    void ClearResults();
    void ShowFit();
    // `how` is kEnded or kStopped (ui/series/SeriesTexts.h).
    void Finish(const char* how);
    void TellResults();
    std::array<QLabel*, 4> ResultLines() const { return {Serie_Gezogen, Serie_Annahme, Serie_Mittel, Serie_Anpassung}; }
    void SetRunning(bool running);
    void SaveTableAs();
    void SavePictureAs();
    void PaintChart(QPainter& painter, const QRectF& area) const;

    QLocale locale_;
    std::optional<Random64> random_;
    std::uint64_t seed_ = 0;  // of the series shown
    std::unique_ptr<SampleSeries> series_;
    std::optional<CountDistribution> exact_;
    long double acceptance_ = 0;  // L(p) of the series' plan
    SeriesTableModel* model_ = nullptr;
    QTimer timer_;
    QElapsedTimer sinceShown_;
    QElapsedTimer sinceSpoken_;
    QString description_;  // the histogram's, for a screen reader, as the series stands
    QWidget* watchedWindow_ = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "ui/plan/PlanTab.h"
#include "urn/SequentialRun.h"

// The path of one test in the plane of balls n and defectives d, between the two lines.
class SequentialPathChart : public QWidget {
    Q_OBJECT

public:
    explicit SequentialPathChart(QWidget* parent = nullptr);

    // No plan: an empty chart with `emptyText`.
    void SetPlan(const std::optional<SequentialPlan>& plan, const QString& emptyText);
    void SetPath(const std::vector<std::int32_t>* path);
    void Paint(QPainter& painter, const QRectF& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<SequentialPlan> plan_;
    QString emptyText_;
    const std::vector<std::int32_t>* path_ = nullptr;
};

// The tab "Sequenzprüfung": the window's sequential plan tried at the urn, a ball at a time, by a
// key or at a pace a class can follow, and as a series of many tests beside the exact L and ASN.
class SequentialUrnTab : public PlanTab {
    Q_OBJECT

public:
    SequentialUrnTab(const QLocale& locale, QWidget* parent);

    QString Title() const override;
    bool HasPicture() const override;
    void PaintPicture(QPainter& painter, const QRectF& area) const override;
    QString PrintHeading() const override;
    // The test ball by ball, or after a series its results.
    std::optional<TableContents> Table() const override;

    const SequentialUrnTest* Test() const { return test_.get(); }
    bool Running() const { return pace_.isActive(); }

    void Sequenz_KugelClick();
    void Sequenz_AblaufClick();
    void Sequenz_NeuClick();
    void Sequenz_SerieClick();

    QComboBox* Sequenz_Farbe;
    QComboBox* Sequenz_Art;
    QLineEdit* Sequenz_Startwert;
    QLineEdit* Sequenz_Anzahl;
    QPushButton* Sequenz_Kugel;
    QPushButton* Sequenz_Ablauf;
    QPushButton* Sequenz_Neu;
    QPushButton* Sequenz_Serie;
    SequentialPathChart* Sequenz_Pfad;
    QLineEdit* Sequenz_Entscheidung;
    QLineEdit* Sequenz_Anteil;
    QLineEdit* Sequenz_Mittel;

protected:
    void Refresh() override;

private:
    // What a series found, beside the exact values.
    struct SeriesResult {
        std::int64_t tests, accepted;
        double share, meanBalls, spread;
        SequentialValues exact;
    };

    TableContents PathTable() const;
    TableContents SeriesTable(const SeriesResult& result) const;
    SampleKind Kind() const;
    BallColour Colour() const;
    void Restart();
    bool SeedFromField();
    void DrawOneBall(bool announce);
    void ShowDecision(std::optional<BallColour> ball);
    void StopPace();

    std::optional<SequentialPlan> plan_;
    std::vector<SequentialLimits> limits_;
    std::unique_ptr<Random64> random_;
    std::unique_ptr<SequentialUrnTest> test_;
    std::optional<SeriesResult> series_;  // the last series, until the next ball or test
    QTimer pace_{this};  // a child, so a test can find it and quicken it
};

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <memory>

#include "ui/plan/PlanTab.h"
#include "urn/LotSequence.h"

// The lots of a run as the table shows them, read from the run itself (texts made when asked for).
class LotTableModel : public QAbstractTableModel {
public:
    LotTableModel(const QLocale& locale, QObject* parent);

    void Show(const LotSequence* run);  // null: empty; call again as the run grows
    QStringList Cells(const LotRecord& record) const;
    static QStringList Header();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QLocale locale_;
    const LotSequence* run_ = nullptr;
    int rows_ = 0;
};

// The run over the lot number: the lot's share of defectives as dots, the severity as a band below.
class LotChart : public QWidget {
    Q_OBJECT

public:
    explicit LotChart(const QLocale& locale, QWidget* parent = nullptr);

    void Show(const LotSequence* run);  // null: empty
    void Paint(QPainter& painter, const QRectF& area) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLocale locale_;
    const LotSequence* run_ = nullptr;
};

// The tab "Losfolge": lots of the size chosen in "Normplan" from a process whose quality may
// change at a chosen lot, each inspected with the plan of the current severity, the switching
// rules moving between normal, tightened and reduced inspection and to discontinuation.
class LotTab : public PlanTab {
    Q_OBJECT

public:
    LotTab(const QLocale& locale, QWidget* parent);

    QString Title() const override;
    bool HasPicture() const override;
    void PaintPicture(QPainter& painter, const QRectF& area) const override;
    QString PrintHeading() const override;
    std::optional<TableContents> Table() const override;

    const LotSequence* Run() const { return run_.get(); }
    bool Running() const { return ticks_.isActive(); }
    int TickInterval() const { return ticks_.interval(); }  // 0 for the fast pace

    void Los_StartenClick();
    void Los_AnhaltenClick();
    void Los_NaechstesClick();

    QLineEdit* Los_p;
    QLineEdit* Los_Wechsel_ab;
    QLineEdit* Los_p2;
    QLineEdit* Los_Anzahl;
    QLineEdit* Los_Startwert;
    QComboBox* Los_Tempo;
    QPushButton* Los_Naechstes;
    QPushButton* Los_Starten;
    QPushButton* Los_Anhalten;
    QLabel* Los_Plan;
    QLabel* Los_Regeln;
    QTableView* Los_Tabelle;
    LotChart* Los_Verlauf;
    QLineEdit* Los_Anteile;
    QLineEdit* Los_ASN;
    QLineEdit* Los_AOQ;
    QLabel* Los_Hinweis;

protected:
    void Refresh() override;

private:
    void FitFields();
    std::optional<LotSequenceSetup> SetupFromFields();
    bool BeginRun();
    void Tick();
    void StepOne();
    void ShowButtons(bool running);
    void ShowRun(bool final);
    void Finish();

    std::unique_ptr<LotSequence> run_;
    LotTableModel* model_;
    QTimer ticks_{this};
    QElapsedTimer sinceShown_, sinceAnnounced_;
    QString heading_;
};

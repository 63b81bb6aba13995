// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/series/SeriesView.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <numeric>

#include "calc/GoodnessOfFit.h"
#include "tests/ui/PageTestSupport.h"
#include "ui/common/Export.h"
#include "ui/common/NumberText.h"
#include "ui/main/Unit1.h"
#include "ui/series/SeriesChart.h"
#include "ui/series/SeriesTable.h"
#include "ui/series/SeriesTexts.h"

namespace {

// A window of its own around the view, as the plan window hosts it.
class SeriesWindow : public ::testing::Test {
public:
    SeriesWindow() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        window.resize(1100, 700);
        window.show();
    }

    template <class Widget>
    Widget& Named(const char* name) {
        auto* widget = window.findChild<Widget*>(name);
        if (widget == nullptr) ADD_FAILURE() << "no control " << name;
        return *widget;
    }

    void Type(const char* field, const QString& text) { Named<QLineEdit>(field).setText(text); }

    void Start(const QString& samples, const QString& n = "200") {
        Type("Serie_n", n);
        Type("Serie_Anzahl", samples);
        QTest::mouseClick(&Named<QPushButton>("Serie_Start"), Qt::LeftButton);
    }

    // Lets the timer's slices run until the series ends, or ten seconds have passed.
    void WaitForTheEnd() {
        for (int i = 0; i < 200 && view->Running(); ++i) QTest::qWait(50);
        ASSERT_FALSE(view->Running());
    }

    QString Cell(int row, int column) {
        auto* model = Named<QTableView>("Serie_Tabelle").model();
        return model->data(model->index(row, column)).toString();
    }

    // German numbers, as on the desktops the program is written for.
    QLocale locale{QLocale::German, QLocale::Germany};
    QWidget window;
    SeriesView* view = new SeriesView(locale);
};

QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}

TEST_F(SeriesWindow, TheSettingsOfferTheUrnsColoursAndBothKinds) {
    const auto& colour = Named<QComboBox>("Serie_Farbe");
    EXPECT_EQ(Items(colour), QString::fromUtf8("weiß,rot,hellblau,grün,schwarz,dunkelblau").split(','));
    EXPECT_EQ(colour.currentText(), "rot");
    const auto& kind = Named<QComboBox>("Serie_Art");
    EXPECT_EQ(Items(kind), QString::fromUtf8("mit Zurücklegen,ohne Zurücklegen").split(','));
    EXPECT_EQ(Named<QPushButton>("Serie_Start").text(), "Starten");
    EXPECT_EQ(Named<QPushButton>("Serie_Stop").text(), "A&nhalten");
    EXPECT_FALSE(Named<QPushButton>("Serie_Stop").isEnabled());
    EXPECT_EQ(Named<SeriesChart>("Serie_Histogramm").accessibleDescription(), "Noch keine Serie gezogen.");
    // Each colour counts its own balls: 10^4 samples of 1000 dark blue ones, of which the urn
    // holds 50, average 5 a sample.
    Named<QComboBox>("Serie_Farbe").setCurrentIndex(5);
    Start("10000", "1000");
    WaitForTheEnd();
    EXPECT_EQ(view->Series()->Plan().defective, BallColour::dblau);
    EXPECT_NEAR(view->Series()->Mean(), 5.0, 0.1);
    EXPECT_TRUE(Named<QLabel>("Serie_Mittel").text().contains(QString::fromUtf8("(n·p = 5)")));
}

// The urn's 10000 balls by colour, the chosen defective colour in bold with its share p.
TEST_F(SeriesWindow, TheUrnShowsEachColoursBallsAndMarksTheDefectiveOne) {
    const auto& urn = Named<QLabel>("Serie_Urne");
    EXPECT_EQ(urn.accessibleName(), "Inhalt der Urne");
    EXPECT_EQ(urn.text(), QString::fromUtf8("Urne mit 10.000 Kugeln: weiß 8.450 (84,5 %), <b>rot 800 (p = 8 %)</b>, "
                                            "hellblau 400 (4 %), grün 200 (2 %), schwarz 100 (1 %), "
                                            "dunkelblau 50 (0,5 %)"));
    Named<QComboBox>("Serie_Farbe").setCurrentIndex(5);
    EXPECT_EQ(urn.accessibleDescription(),
              QString::fromUtf8("Urne mit 10.000 Kugeln: weiß 8.450 (84,5 %), rot 800 (8 %), hellblau 400 (4 %), "
                                "grün 200 (2 %), schwarz 100 (1 %), dunkelblau 50 (p = 0,5 %)"));
}

TEST_F(SeriesWindow, StartDrawsTheWholeSeriesAndShowsItsNumbers) {
    Start("3000");
    EXPECT_TRUE(view->Running());
    EXPECT_FALSE(Named<QPushButton>("Serie_Start").isEnabled());
    EXPECT_TRUE(Named<QPushButton>("Serie_Stop").isEnabled());
    WaitForTheEnd();
    const SampleSeries& series = *view->Series();
    EXPECT_EQ(series.Drawn(), 3000);
    EXPECT_EQ(series.Plan().kind, SampleKind::WithReplacement);
    EXPECT_EQ(series.Plan().defective, BallColour::rot);
    EXPECT_EQ(Named<QProgressBar>("Serie_Fortschritt").value(), Named<QProgressBar>("Serie_Fortschritt").maximum());
    EXPECT_EQ(Named<QLabel>("Serie_Gezogen").text(), "Gezogene Stichproben: 3.000 von 3.000 (Startwert 1)");
    // L(p) for n = 200, c = 10 at 8 %, twelve decimals (tests/calc/CountDistributionValues.h).
    const QString acceptance = "0,069126516219";
    const QString share = ShareText(double(series.Accepted()) / 3000, locale);
    EXPECT_TRUE(Named<QLabel>("Serie_Annahme").text().contains("Anteil " + share + ", L(p) = " + acceptance))
        << Named<QLabel>("Serie_Annahme").text().toStdString();
    EXPECT_TRUE(Named<QLabel>("Serie_Mittel").text().contains(QString::fromUtf8("(n·p = 16)")));
    EXPECT_EQ(Named<SeriesChart>("Serie_Histogramm").accessibleDescription(),
              "3.000 von 3.000 Stichproben gezogen; angenommen: Anteil " + share + ", L(p) = " + acceptance + ".");
    EXPECT_TRUE(Named<QPushButton>("Serie_Start").isEnabled());
    EXPECT_FALSE(Named<QPushButton>("Serie_Stop").isEnabled());
}

TEST_F(SeriesWindow, StopEndsTheSeriesAtOnceAndKeepsWhatWasDrawn) {
    Start("1000000");
    QTest::qWait(150);
    QTest::mouseClick(&Named<QPushButton>("Serie_Stop"), Qt::LeftButton);
    EXPECT_FALSE(view->Running());
    const std::int64_t drawn = view->Series()->Drawn();
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, 1000000);
    QTest::qWait(100);
    EXPECT_EQ(view->Series()->Drawn(), drawn);
    const auto& h = view->Series()->Histogram();
    EXPECT_EQ(std::accumulate(h.begin(), h.end(), std::int64_t{0}), drawn);
    EXPECT_EQ(Named<QLabel>("Serie_Gezogen").text(),
              "Gezogene Stichproben: " + locale.toString(qlonglong(drawn)) + " von 1.000.000 (Startwert 1)");
}

// While it runs the histogram is shown anew, but at most every 50 ms: over at least 600 ms and
// three paints, no more than one paint each 50 ms, plus one at the start and one the window may
// ask for. A slow machine (an emulated CPU) gets up to ten seconds for its three paints.
TEST_F(SeriesWindow, TheHistogramGrowsLiveAtMostEvery50Ms) {
    PaintCounter counter(Named<SeriesChart>("Serie_Histogramm"));
    Start("1000000");
    QElapsedTimer clock;
    clock.start();
    while ((counter.paints < 3 || clock.elapsed() < 600) && clock.elapsed() < 10000)
        QTest::qWait(10);
    const qint64 elapsed = clock.elapsed();
    ASSERT_TRUE(view->Running());
    view->Serie_StopClick();
    EXPECT_GE(counter.paints, 3);
    EXPECT_LE(counter.paints, elapsed / 50 + 2);
}

// Where the window leaves the histogram less room than the title under its k axis takes, the
// title moves into the margins, whole, and nothing is painted beside the chart.
TEST_F(SeriesWindow, TheKAxisTitleStaysWholeInANarrowChart) {
    Start("2000");
    WaitForTheEnd();
    const auto& chart = Named<SeriesChart>("Serie_Histogramm");
    // A plot 60 px narrower than the title: centred under it, the title would reach 14 px past
    // the right margin (16 px); with the left one (64 px) the chart still holds it. Taken from
    // the font's own metrics, which differ between font engines by several pixels.
    const double title = QFontMetricsF(chart.font()).horizontalAdvance(QString::fromUtf8(series_texts::kAxisK));
    const QRect area(100, 40, int(title) - 60 + 64 + 16, 180);
    QImage image(area.size() + QSize(200, 80), QImage::Format_RGB32);
    const QColor beside(0, 255, 0);
    image.fill(beside);
    {
        QPainter painter(&image);
        chart.Render(painter, area);
    }
    int outside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!area.contains(x, y) && image.pixelColor(x, y) != beside) ++outside;
    EXPECT_EQ(outside, 0);
    // The title's row, below the k labels: its ink spans the whole title.
    int first = image.width(), last = -1;
    for (int y = area.bottom() - 24; y <= area.bottom() - 4; ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) first = std::min(first, x), last = std::max(last, x);
    EXPECT_GE(last - first + 1, title - 4);
}

TEST_F(SeriesWindow, ClosingTheWindowStopsTheSeries) {
    Start("1000000", "10000");
    QTest::qWait(100);
    ASSERT_TRUE(view->Running());
    window.close();
    EXPECT_FALSE(view->Running());
    const std::int64_t drawn = view->Series()->Drawn();
    QTest::qWait(100);
    EXPECT_EQ(view->Series()->Drawn(), drawn);
}

// The table holds every k that occurred and every k of probability 1e-6 or more, with the
// histogram's counts, their shares and the exact probabilities.
TEST_F(SeriesWindow, TheTableIsTheHistogramBesideTheExactProbabilities) {
    Named<QComboBox>("Serie_Art").setCurrentIndex(1);
    Start("5000", "400");
    WaitForTheEnd();
    const SampleSeries& series = *view->Series();
    const CountDistribution& exact = *view->Exact();
    const auto* model = Named<QTableView>("Serie_Tabelle").model();
    std::vector<bool> listed(series.Histogram().size(), false);
    std::int64_t counted = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const int k = Cell(row, 0).toInt();
        listed[std::size_t(k)] = true;
        const std::int64_t count = series.Histogram()[std::size_t(k)];
        EXPECT_EQ(Cell(row, 1), QString::number(count));
        EXPECT_EQ(Cell(row, 2), ShareText(double(count) / 5000, locale));
        EXPECT_EQ(Cell(row, 3), ProbabilityText(exact.masses[std::size_t(k)], locale));
        counted += count;
    }
    EXPECT_EQ(counted, 5000);
    for (std::size_t k = 0; k < listed.size(); ++k) {
        const bool wanted = series.Histogram()[k] > 0 || exact.masses[k] >= 1e-6L;
        EXPECT_EQ(listed[k], wanted) << "k = " << k;
    }
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), "P(X = k)");
}

struct BadInput {
    const char* field;
    const char* text;
    int kind;  // 0 with, 1 without replacement
    const char* message;
};

// Stopped part-way, the share is of the samples drawn, not of those asked for, and the mean line
// gives the mean and the spread each in its place.
TEST_F(SeriesWindow, AStoppedSeriesShowsItsShareOfTheSamplesDrawnAndItsMeanAndSpread) {
    Start("1000000");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->Series() && view->Series()->Accepted() >= 10; }, 60000));
    Named<QPushButton>("Serie_Stop").click();
    ASSERT_FALSE(view->Running());
    const SampleSeries& s = *view->Series();
    ASSERT_LT(s.Drawn(), 1000000);
    const QString share = ShareText(double(s.Accepted()) / double(s.Drawn()), locale);
    EXPECT_TRUE(Named<QLabel>("Serie_Annahme").text().contains("Anteil " + share + ","))
        << Named<QLabel>("Serie_Annahme").text().toStdString();
    // n = 200 at p = 8 %: n p = 16, spread sqrt(200 * 0.08 * 0.92) = 3.8366652...
    EXPECT_EQ(Named<QLabel>("Serie_Mittel").text(),
              QString::fromUtf8(series_texts::kMean)
                  .arg(locale.toString(s.Mean(), 'f', 4), "16", locale.toString(s.Spread(), 'f', 4), "3,836665"));
}

// The ends of each field's range start a series: c = 0 accepts only samples without a defective.
TEST_F(SeriesWindow, TheRangesEndsAreAccepted) {
    Type("Serie_c", "0");
    Start("1", "1");
    WaitForTheEnd();
    ASSERT_NE(view->Series(), nullptr);
    EXPECT_EQ(view->Series()->Drawn(), 1);
    EXPECT_EQ(view->Series()->Plan().c, 0);
    Type("Serie_c", "200");
    Start("10");
    WaitForTheEnd();
    EXPECT_EQ(view->Series()->Plan().c, 200);
    EXPECT_EQ(view->Series()->Accepted(), 10) << "c = n accepts every sample";
}

TEST_F(SeriesWindow, BadInputIsNamedAndKeptAndStartsNothing) {
    const BadInput cases[] = {
        {"Serie_n", "0", 0, "Bitte für den Stichprobenumfang n eine ganze Zahl von 1 bis 100.000 eingeben."},
        {"Serie_n", "zwei", 0, "Bitte für den Stichprobenumfang n eine ganze Zahl von 1 bis 100.000 eingeben."},
        {"Serie_n", "10001", 1, "Bitte für den Stichprobenumfang n eine ganze Zahl von 1 bis 10.000 eingeben."},
        {"Serie_c", "201", 0, "Bitte für die Annahmezahl c eine ganze Zahl von 0 bis 200 eingeben."},
        {"Serie_c", "-1", 1, "Bitte für die Annahmezahl c eine ganze Zahl von 0 bis 200 eingeben."},
        {"Serie_Anzahl", "0", 0, "Bitte für die Anzahl der Stichproben eine ganze Zahl von 1 bis 1.000.000 eingeben."},
        {"Serie_Anzahl", "1000001", 1,
         "Bitte für die Anzahl der Stichproben eine ganze Zahl von 1 bis 1.000.000 eingeben."},
        {"Serie_Startwert", "-1", 0, "Bitte für den Startwert eine ganze Zahl von 0 bis 2.147.483.647 eingeben."},
        {"Serie_Startwert", "2147483648", 0,
         "Bitte für den Startwert eine ganze Zahl von 0 bis 2.147.483.647 eingeben."},
        // One reading for every field of the window: the plan fields' (no group separators).
        {"Serie_Anzahl", "1.000", 0,
         "Bitte für die Anzahl der Stichproben eine ganze Zahl von 1 bis 1.000.000 eingeben."},
    };
    for (const BadInput& bad : cases) {
        SCOPED_TRACE(bad.text);
        Type("Serie_n", "200");
        Type("Serie_c", "10");
        Type("Serie_Anzahl", "100");
        Named<QComboBox>("Serie_Art").setCurrentIndex(bad.kind);
        Type(bad.field, QString::fromUtf8(bad.text));
        BoxCatcher catcher;
        QTest::mouseClick(&Named<QPushButton>("Serie_Start"), Qt::LeftButton);
        EXPECT_EQ(catcher.Texts(), QStringList{QString::fromUtf8(bad.message)});
        EXPECT_FALSE(view->Running());
        EXPECT_EQ(view->Series(), nullptr);
        EXPECT_EQ(Named<QLineEdit>(bad.field).text(), QString::fromUtf8(bad.text));
    }
}

// The six counts of the run on page 1, in band order.
QStringList PageOneCounts(TForm1& form) {
    QStringList counts;
    for (const char* name : {"anzahl_weiss_bin", "anzahl_rot_bin", "anzahl_hblau_bin", "anzahl_gruen_bin",
                             "anzahl_schwarz_bin", "anzahl_dblau_bin"})
        counts << Find<QLabel>(form, name)->text();
    return counts;
}

// The main window is there before the series, as in the program; the series draws from the
// program's series source, and the page's first run of 200 after it is still the first run
// after start: 173, 17, 6, 1, 2, 1.
TEST_F(SeriesWindow, ASeriesLeavesThePagesSequenceAlone) {
    TForm1 form;
    SeriesView series;
    series.Serie_n->setText("200");
    series.Serie_Anzahl->setText("500");
    series.Serie_StartClick();
    for (int i = 0; i < 200 && series.Running(); ++i) QTest::qWait(20);
    ASSERT_EQ(series.Series()->Drawn(), 500);
    form.TabbedNotebook1->setCurrentIndex(0);
    form.Stichauswahl_bin->setCurrentIndex(form.Stichauswahl_bin->findText("200"));
    QTest::mouseClick(form.start_bin, Qt::LeftButton);
    EXPECT_EQ(PageOneCounts(form), (QStringList{"173", "17", "6", "1", "2", "1"}));
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SeriesWindow, TheTableSavedAsCsvReadsBackCellByCell) {
    Start("2000");
    WaitForTheEnd();
    QTemporaryDir folder;
    const QString csv = folder.filePath("serie.csv");
    ASSERT_TRUE(view->SaveTable(csv));
    const QStringList lines = QString::fromUtf8(FileBytes(csv)).split('\n', Qt::SkipEmptyParts);
    const QChar separator = ';';  // the decimal separator is the comma
    const auto* model = Named<QTableView>("Serie_Tabelle").model();
    ASSERT_EQ(lines.size(), model->rowCount() + 1);
    EXPECT_EQ(lines[0], QString::fromUtf8("k;Anzahl;Anteil;P(X = k)"));
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_EQ(lines[row + 1],
                  QStringList({Cell(row, 0), Cell(row, 1), Cell(row, 2), Cell(row, 3)}).join(separator));
}

TEST_F(SeriesWindow, CopyPutsTheTableAsTabSeparatedTextAndThePicture) {
    Start("500");
    WaitForTheEnd();
    QTest::mouseClick(&Named<QPushButton>("Serie_Kopieren"), Qt::LeftButton);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    const QStringList lines = copied->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(lines.size(), 1);
    EXPECT_EQ(lines[0], QString::fromUtf8("k\tAnzahl\tAnteil\tP(X = k)"));
    EXPECT_EQ(lines[1], QStringList({Cell(0, 0), Cell(0, 1), Cell(0, 2), Cell(0, 3)}).join('\t'));
    EXPECT_EQ(qvariant_cast<QImage>(copied->imageData()).size(), (kPictureSize * 2).toSize());
}

// Each picture format by its ending, read back by its signature; PNG at twice the plan window's
// picture size. Any other ending is refused with a message.
TEST_F(SeriesWindow, ThePictureSavesAsPngSvgAndPdf) {
    Start("2000");
    WaitForTheEnd();
    QTemporaryDir folder;
    ASSERT_TRUE(view->SavePicture(folder.filePath("serie.png")));
    EXPECT_EQ(QImage(folder.filePath("serie.png")).size(), (kPictureSize * 2).toSize());
    ASSERT_TRUE(view->SavePicture(folder.filePath("serie.svg")));
    const QByteArray svg = FileBytes(folder.filePath("serie.svg"));
    EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).constData();
    EXPECT_TRUE(svg.contains("exakt P(X = k)"));
    ASSERT_TRUE(view->SavePicture(folder.filePath("serie.PDF")));
    EXPECT_TRUE(FileBytes(folder.filePath("serie.PDF")).startsWith("%PDF-"));
}

// The save dialogs are the plan window's: Qt's own in German, and a name typed without an
// ending gets the chosen type's before the dialog asks whether to replace an existing file.
TEST_F(SeriesWindow, TheSaveDialogsAddTheChosenTypesEnding) {
    struct Case {
        const char* button;
        QString title;
        int filter;
        QString suffix;
    };
    const Case cases[] = {{"Serie_CSV", "Tabelle speichern", 0, "csv"},
                          {"Serie_Bild", "Bild speichern", 0, "png"},
                          {"Serie_Bild", "Bild speichern", 1, "svg"},
                          {"Serie_Bild", "Bild speichern", 2, "pdf"}};
    for (const Case& c : cases) {
        QString title, suffix;
        QFileDialog::Options options;
        WhenModal<QFileDialog>([&](QFileDialog& dialog) {
            title = dialog.windowTitle();
            options = dialog.options();
            const QString filter = dialog.nameFilters().value(c.filter);
            dialog.selectNameFilter(filter);
            emit dialog.filterSelected(filter);  // as a choice in the list reports it
            suffix = dialog.defaultSuffix();
        });
        Named<QPushButton>(c.button).click();
        EXPECT_EQ(title, c.title) << c.button;
        EXPECT_EQ(suffix, c.suffix) << c.button << ' ' << c.filter;
        EXPECT_TRUE(options.testFlag(QFileDialog::DontUseNativeDialog));
        EXPECT_FALSE(options.testFlag(QFileDialog::DontConfirmOverwrite));
    }
}

QString NotWritten(const QString& path) {
    return QString::fromUtf8(
               "Die Datei „%1“ konnte nicht geschrieben werden. Eine vorhandene Datei dieses Namens "
               "bleibt unverändert.")
        .arg(path);
}

// A file that cannot be written is named in a message, in the order of the tries, and a file
// of that name keeps what it held.
TEST_F(SeriesWindow, AFailedExportSaysSoAndLeavesTheOldFile) {
    Start("100");
    WaitForTheEnd();
    QTemporaryDir folder;
    const QString noFolder = folder.filePath("kein/Ordner.csv");
    const QString noPictureFolder = folder.filePath("kein/Bild.svg");
    const QString unknownType = folder.filePath("serie.gif");
    const QString taken = folder.filePath("belegt.png");  // a folder: nothing can be renamed over it
    {
        QFile old(unknownType);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    ASSERT_TRUE(QDir(folder.path()).mkdir("belegt.png"));
    BoxCatcher catcher;
    EXPECT_FALSE(view->SaveTable(noFolder));
    EXPECT_FALSE(view->SavePicture(noPictureFolder));
    EXPECT_FALSE(view->SavePicture(unknownType));
    EXPECT_FALSE(view->SavePicture(taken));
    EXPECT_EQ(catcher.Texts(), (QStringList{NotWritten(noFolder), NotWritten(noPictureFolder),
                                            NotWritten(unknownType) +
                                                QString::fromUtf8(" Bitte als Dateityp .png, .svg oder .pdf wählen."),
                                            NotWritten(taken)}));
    EXPECT_EQ(FileBytes(unknownType), "alt");
    EXPECT_TRUE(QFileInfo(taken).isDir());
}

// While the series runs the table keeps its rows and their selection and only its counts
// change; rows are added when a new k occurs.
TEST_F(SeriesWindow, TheTableFollowsARunningSeriesWithoutLosingItsPlace) {
    Start("1000000");
    auto& table = Named<QTableView>("Serie_Tabelle");
    ASSERT_GT(table.model()->rowCount(), 16);
    int mode = 0;
    while (Cell(mode, 0) != "16") ++mode;
    table.selectRow(mode);
    const QString before = Cell(mode, 1);
    QTest::qWait(200);
    ASSERT_TRUE(view->Running());
    EXPECT_NE(Cell(mode, 1), before);
    ASSERT_EQ(table.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(table.model()->data(table.selectionModel()->selectedRows()[0]).toString(), "16");
    view->Serie_StopClick();
}

// The seed in its field starts the series: the same samples as a Random64 from that seed,
// drawn here on their own; then the field moves on, and the seed typed again repeats the series.
TEST_F(SeriesWindow, TheSeedInItsFieldRepeatsTheSeries) {
    EXPECT_EQ(Named<QLineEdit>("Serie_Startwert").text(), "1");
    Type("Serie_Startwert", "7");
    Start("500");
    WaitForTheEnd();
    Random64 random(7);
    SampleSeries alone({SampleKind::WithReplacement, BallColour::rot, 200, 10, 500}, random);
    alone.Draw(500);
    EXPECT_EQ(view->Series()->Histogram(), alone.Histogram());
    EXPECT_TRUE(Named<QLabel>("Serie_Gezogen").text().endsWith("(Startwert 7)"));
    EXPECT_EQ(Named<QLineEdit>("Serie_Startwert").text(), "8");
    EXPECT_NE(view->Series(), nullptr);  // the field's move does not clear the series it came from
    Start("500");
    WaitForTheEnd();
    EXPECT_NE(view->Series()->Histogram(), alone.Histogram());
    Type("Serie_Startwert", "7");
    Start("500");
    WaitForTheEnd();
    EXPECT_EQ(view->Series()->Histogram(), alone.Histogram());
}

// A series shown belongs to its settings: a change of any of them clears histogram, table and
// read-outs, and what is exported is no longer the old series.
TEST_F(SeriesWindow, ChangedSettingsClearTheOldResults) {
    const std::function<void()> changes[] = {
        [&] { Type("Serie_n", "201"); },
        [&] { Type("Serie_c", "9"); },
        [&] { Named<QComboBox>("Serie_Farbe").setCurrentIndex(2); },
        [&] { Named<QComboBox>("Serie_Art").setCurrentIndex(1); },
        [&] { Type("Serie_Anzahl", "400"); },
        [&] { view->SetPlan(89, 2); },
    };
    for (const auto& change : changes) {
        Named<QComboBox>("Serie_Farbe").setCurrentIndex(1);
        Named<QComboBox>("Serie_Art").setCurrentIndex(0);
        Type("Serie_c", "10");
        Start("300");
        WaitForTheEnd();
        ASSERT_NE(view->Series(), nullptr);
        change();
        EXPECT_EQ(view->Series(), nullptr);
        EXPECT_EQ(Named<QTableView>("Serie_Tabelle").model()->rowCount(), 0);
        EXPECT_EQ(Named<QLabel>("Serie_Gezogen").text(), "Gezogene Stichproben: 0");
        EXPECT_EQ(Named<SeriesChart>("Serie_Histogramm").accessibleDescription(), "Noch keine Serie gezogen.");
    }
}

// At its end a series says how well its counts fit: Pearson's statistic, its degrees of
// freedom and p-value as the test computes them, and the share's standard error.
TEST_F(SeriesWindow, TheEndOfASeriesGivesTheChiSquareVerdict) {
    EXPECT_EQ(Named<QLabel>("Serie_Anpassung").text(), "Anpassungstest: nach dem Ende der Serie");
    Start("20000");
    WaitForTheEnd();
    const ChiSquareFit fit = GoodnessOfFit(view->Series()->Histogram(), view->Exact()->masses);
    ASSERT_GT(fit.degrees, 10);
    const QString text = Named<QLabel>("Serie_Anpassung").text();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("χ²-Anpassungstest: χ² = ") +
                                SentenceNumber(fit.statistic, 4, locale) + " bei " + QString::number(fit.degrees) +
                                " Freiheitsgraden, p-Wert " + SentenceNumber(fit.pValue, 2, locale)))
        << text.toStdString();
    // L = 0,0691 of 20000 samples: sqrt(L (1 - L) / 20000) = 0,0018.
    EXPECT_TRUE(text.endsWith("Standardfehler des Anteils: 0,0018")) << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression("[0-9][eE][-+]?[0-9]"))) << text.toStdString();
}

// A large sample spreads over hundreds of k: neighbouring k share a bar, and the axis says how
// many; a c outside the k shown is named with its side.
TEST_F(SeriesWindow, LargeSamplesGetWiderBarsAndAFarCIsNamed) {
    Type("Serie_c", "10");
    Start("20", "100000");
    WaitForTheEnd();
    const auto& chart = Named<SeriesChart>("Serie_Histogramm");
    EXPECT_GT(chart.ValuesPerBar(), 1);
    EXPECT_EQ(chart.AcceptanceLimitLabel(), QString::fromUtf8("← c = 10 (links außerhalb)"));
    Type("Serie_c", "100000");
    Start("20", "100000");
    WaitForTheEnd();
    EXPECT_EQ(chart.AcceptanceLimitLabel(), QString::fromUtf8("c = 100000 (rechts außerhalb) →"));
    Type("Serie_c", "10");
    Start("200");
    WaitForTheEnd();
    EXPECT_EQ(chart.ValuesPerBar(), 1);
    EXPECT_EQ(chart.AcceptanceLimitLabel(), "c = 10");
}

TEST_F(SeriesWindow, ThePlanWindowsPlanFillsNAndCButNotDuringASeries) {
    view->SetPlan(1250, 31);
    EXPECT_EQ(Named<QLineEdit>("Serie_n").text(), "1250");
    EXPECT_EQ(Named<QLineEdit>("Serie_c").text(), "31");
    Start("1000000", "1250");
    view->SetPlan(89, 2);
    EXPECT_EQ(Named<QLineEdit>("Serie_n").text(), "1250");
    EXPECT_EQ(view->Series()->Plan().n, 1250);
    EXPECT_EQ(view->Series()->Plan().c, 31);
    view->Serie_StopClick();
}

}  // namespace

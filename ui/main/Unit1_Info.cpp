// SPDX-License-Identifier: GPL-3.0-or-later
// Page 4: what the program is and how it is meant to be used. Nothing on it acts.
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <utility>

#include "ui/common/Accessibility.h"
#include "ui/common/Assets.h"
#include "ui/common/Controls.h"
#include "ui/main/PageBuilding.h"
#include "ui/main/ProgramTexts.h"
#include "ui/main/Unit1.h"

namespace {

// One line of the info text: its member and its text. The lines are cut where the box
// needs it and are never re-wrapped.
struct InfoLine {
    Member<QLabel> label;
    const char* text;
};

const InfoLine kInfoLines[] = {
    {FORM1_MEMBER(StaticText2), "Dieses Programm ist in Anlehnung an den Bollenspind entstanden."},
    {FORM1_MEMBER(StaticText16),
     "Sind unter Windows große Schriftarten eingestellt, so kommt es zu Unregelmäßigkeiten bei der Darstellung!"},
    {FORM1_MEMBER(StaticText3),
     "In einem Kasten befinden sich insgesamt 10000 Kugeln, wobei 8450 Kugeln weiß, 800 Kugeln rot, 400 Kugeln "
     "hellblau,"},
    {FORM1_MEMBER(StaticText4),
     "200 Kugeln grün, 100 Kugeln schwarz und 50 Kugeln dunkelblau sind. Zwei verschiedene Alternativen wurden mit "
     "diesem"},
    {FORM1_MEMBER(StaticText8),
     "Programm realisiert. Im ersten Teil kann eine Stichprobenentnahme \"mit Zurücklegen\" und im zweiten Teil eine"},
    {FORM1_MEMBER(StaticText9),
     "Stichprobenentnahme \"ohne Zurücklegen\" simuliert werden. Als Stichprobenumfänge stehen folgende "
     "Möglichkeiten"},
    {FORM1_MEMBER(StaticText10), "zur Verfügung: 100 Kugeln, 200 Kugeln, 300 Kugeln, 400 Kugeln oder 6400 Kugeln."},
    {FORM1_MEMBER(StaticText11), "Das Ergebnis einer jeden Stichprobenentnahme wird grafisch und numerisch angegeben."},
    {FORM1_MEMBER(StaticText12),
     "Im dritten Teil können binomiale- sowie hypergeometrische Einzel- und Summenwahrscheinlichkeiten berechnet "
     "werden."},
    {FORM1_MEMBER(StaticText13),
     "Es ist zu beachten, daß bei großen Eingaben die Berechnungen sehr umfangreich werden können."},
    {FORM1_MEMBER(StaticText14), "Ansonsten wünsche ich viel Spaß und Erfolg mit diesem Programm."},
    {FORM1_MEMBER(StaticText15), "Für Wünsche, Anregungen, Kritiken oder Verbesserungsvorschläge wäre ich dankbar!"},
};
// After them, in the same manner, the window "Prüfplan" and the files the program writes; the
// box scrolls to them, the twelve lines above stay whole in sight.
const std::pair<const char*, const char*> kPlanWindowLines[] = {
    {"Info_Pruefplan1",
     "Im dritten Teil öffnet die Schaltfläche \"Kennlinie\" das Fenster \"Prüfplan\" zu einem Stichprobenplan (n, c)."},
    {"Info_Pruefplan2",
     "Es zeigt die Annahmekennlinie mit den Risiken bei AQL und LQ, sucht den kleinsten Plan für beide Risiken,"},
    {"Info_Pruefplan3",
     "zeigt Durchschlupf, Prüfaufwand und eine Wertetabelle; weitere Registerkarten bieten Normpläne, Doppel- und"},
    {"Info_Pruefplan4",
     "Sequenzpläne sowie Simulationen. Dateien schreibt das Programm nur, wenn sie im Fenster \"Prüfplan\" "
     "gespeichert"},
    {"Info_Pruefplan5",
     "werden: Bilder als PNG, SVG oder PDF und Tabellen als CSV. Bild und Tabelle können dort auch gedruckt werden."},
};
constexpr int kFirstLineTop = 8;
constexpr int kLineStep = 16;
constexpr int kLineHeight = 16;

// The info page's lines on one white sheet, and the page's one place for the keyboard: a
// screen reader entering it reads all the lines as the sheet's text, as it reads a label, and
// a frame shows the focus.
class DescriptionSheet : public QWidget {
public:
    DescriptionSheet() {
        setObjectName("DescriptionSheet");
        setBackgroundRole(QPalette::Base);
        setFocusPolicy(Qt::StrongFocus);
        SetAccessibleRole(*this, QAccessible::StaticText);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!hasFocus()) return;
        QPainter painter(this);
        QStyleOptionFocusRect mark;
        mark.initFrom(this);
        // Shown however the focus came, by Tab or by turning to the page.
        mark.state |= QStyle::State_KeyboardFocusChange;
        mark.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
    }
};

QFrame* AddRaisedPanel(QWidget* parent, const char* name, const QRect& area) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    panel->setGeometry(area);
    return panel;
}

}  // namespace

void TForm1::BuildInfoPage(QWidget* page4) {
    Image3 = PlacePicture(page4, "Image3", ProgramPicture(), {32, 32, 305, 281});
    DescribeProgramPicture(*Image3);

    // The title and contact texts are centred in their boxes, as the panels are laid out.
    Panel1 = AddRaisedPanel(page4, "Panel1", {416, 32, 289, 129});
    StaticText5 = PlaceLabel(Panel1, "StaticText5", QString::fromUtf8(kProgramCaption), {8, 8, 274, 20}, Sans(13, true),
                             Qt::AlignHCenter);
    StaticText6 = PlaceLabel(Panel1, "StaticText6", kVersionText, {96, 32, 95, 24}, Sans(16, true), Qt::AlignHCenter);
    StaticText7 = PlaceLabel(Panel1, "StaticText7", QString::fromUtf8(kRightsNotice), {72, 64, 152, 24}, Sans(16, true),
                             Qt::AlignHCenter);
    StaticText1 = PlaceLabel(Panel1, "StaticText1", kAuthorName, {80, 96, 126, 24}, Sans(16, true), Qt::AlignHCenter);

    Panel2 = AddRaisedPanel(page4, "Panel2", {416, 200, 289, 105});
    Label59 = PlaceLabel(Panel2, "Label59", kWebLine, {5, 25, 276, 16}, Sans(13, true), Qt::AlignHCenter);
    Label58 = PlaceLabel(Panel2, "Label58", kMailLine, {23, 65, 242, 16}, Sans(13, true), Qt::AlignHCenter);

    ScrollBox1 = new QScrollArea(page4);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setGeometry(24, 320, 737, 209);
    ScrollBox1->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    QPalette white = ScrollBox1->palette();
    white.setColor(QPalette::Base, Qt::white);
    ScrollBox1->setPalette(white);
    ScrollBox1->viewport()->setBackgroundRole(QPalette::Base);
    ScrollBox1->viewport()->setAutoFillBackground(true);

    ScrollBox1->setFocusPolicy(Qt::NoFocus);  // the sheet inside takes it
    auto* lines = new DescriptionSheet;
    int top = kFirstLineTop;
    int width = 0;
    QStringList text;
    const auto add = [&](const QLabel* label) {
        width = std::max(width, label->width());
        top += kLineStep;
        text << label->text();
    };
    for (const InfoLine& line : kInfoLines)
        add(AddLabel(*this, line.label, lines, QString::fromUtf8(line.text), {0, top, 0, kLineHeight}, Sans(13)));
    for (const auto& [name, line] : kPlanWindowLines)
        add(PlaceLabel(lines, name, QString::fromUtf8(line), {0, top, 0, kLineHeight}, Sans(13)));
    lines->setAccessibleName(text.join(' '));
    lines->resize(width, top - kLineStep + kLineHeight);
    ScrollBox1->setWidget(lines);
}

#include "ui/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QStringList>
#include <QWidget>

#include "ui/SurfaceView.h"

namespace {
constexpr char kSamplePictureName[] = "Bild der Stichprobe";
constexpr char kNothingDrawnYet[] = "Noch keine Stichprobe gezogen: das Bild ist leer.";
constexpr char kSampleText[] = "Stichprobe von %1 Kugeln %2: %3.";
constexpr char kWithReplacementText[] = "mit Zurücklegen";
constexpr char kWithoutReplacementText[] = "ohne Zurücklegen";

constexpr char kProgramPictureName[] = "Programmbild";
constexpr char kProgramPictureDescription[] =
    "Rote Säulen mit räumlichem Rand bilden das glockenförmige Säulendiagramm einer "
    "Wahrscheinlichkeitsverteilung auf hellblauem Grund.";

QAccessibleInterface* PictureInterface(const QString& className, QObject* object) {
    if (className != QLatin1String(SurfaceView::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
}

QString SampleDescription(SampleKind kind, const RunResult& result) {
    QStringList counts;
    for (const ColourFacts& facts : kColours)
        counts << QString::number(result.tallies[facts.colour]) + ' ' +
                      QString::fromUtf8(facts.word.data(), qsizetype(facts.word.size())).trimmed();
    const char* kindText = kind == SampleKind::WithReplacement ? kWithReplacementText : kWithoutReplacementText;
    return QString::fromUtf8(kSampleText)
        .arg(QString::fromStdString(result.sizeText), QString::fromUtf8(kindText), counts.join(", "));
}
}  // namespace

void InstallAccessibility() { QAccessible::installFactory(PictureInterface); }

void DescribeEmptySample(QWidget& picture) {
    picture.setAccessibleName(QString::fromUtf8(kSamplePictureName));
    picture.setAccessibleDescription(QString::fromUtf8(kNothingDrawnYet));
}

void DescribeSample(QWidget& picture, SampleKind kind, const RunResult& result) {
    picture.setAccessibleDescription(SampleDescription(kind, result));
}

void DescribeProgramPicture(QWidget& picture) {
    picture.setAccessibleName(QString::fromUtf8(kProgramPictureName));
    picture.setAccessibleDescription(QString::fromUtf8(kProgramPictureDescription));
}

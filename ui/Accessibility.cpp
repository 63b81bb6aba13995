// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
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

// A size list. On Linux, Qt's own interface names a list after its current entry and leaves
// its caption to a label beside it, which page 1's list lacks. This one keeps the name the
// list was given; the entry is its value and its text, where a screen reader looks for what
// a list shows, and the entries are its one child.
class NamedList : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NamedList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? List().currentText() : QAccessibleWidget::text(t);
    }
    // The entry as read-only text without a cursor or selection.
    QString text(int start, int end) const override { return List().currentText().mid(start, end - start); }
    int characterCount() const override { return int(List().currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    int selectionCount() const override { return 0; }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = List().view()->isVisible();
        return state;
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(List().view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == List().view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction()}; }
    void doAction(const QString& action) override {
        if (action == showMenuAction()) List().showPopup();
    }

private:
    QComboBox& List() const { return *static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* ProgramInterface(const QString& className, QObject* object) {
    if (className == QLatin1String(SurfaceView::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Graphic);
    if (auto* list = qobject_cast<QComboBox*>(object); list && className == QLatin1String("QComboBox"))
        return new NamedList(list);
    return nullptr;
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

// Qt asks the factory installed last first. The application object installs the one for Qt's
// widgets, so this call must come after it to take precedence.
void InstallAccessibility() { QAccessible::installFactory(ProgramInterface); }

void DescribeEmptySample(QWidget& picture) {
    picture.setAccessibleName(QString::fromUtf8(kSamplePictureName));
    picture.setAccessibleDescription(QString::fromUtf8(kNothingDrawnYet));
}

// Replaces the description only; the picture keeps the name given by DescribeEmptySample, which
// has to run first.
void DescribeSample(QWidget& picture, SampleKind kind, const RunResult& result) {
    picture.setAccessibleDescription(SampleDescription(kind, result));
}

void DescribeProgramPicture(QWidget& picture) {
    picture.setAccessibleName(QString::fromUtf8(kProgramPictureName));
    picture.setAccessibleDescription(QString::fromUtf8(kProgramPictureDescription));
}

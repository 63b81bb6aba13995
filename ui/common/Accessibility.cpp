// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/Accessibility.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <vector>

namespace {
constexpr char kSamplePictureName[] = "Bild der Stichprobe";
constexpr char kNothingDrawnYet[] = "Noch keine Stichprobe gezogen: das Bild ist leer.";
constexpr char kSampleText[] = "Stichprobe von %1 Kugeln %2: %3.";
constexpr char kSampleAnnouncement[] = "Unter den n = %1 gezogenen Kugeln waren %2.";
constexpr char kWithReplacementText[] = "mit Zurücklegen";
constexpr char kWithoutReplacementText[] = "ohne Zurücklegen";

constexpr char kRoleProperty[] = "bollenspindAccessibleRole";
constexpr char kValueProperty[] = "bollenspindAccessibleValue";

// Long enough to join the changes of one edit or key, short enough to be heard as its answer.
constexpr int kSettleMs = 300;
constexpr char kSettlingName[] = "Ansage_wartet";
constexpr char kSettlingText[] = "bollenspindAnnouncement";

constexpr char kProgramPictureName[] = "Programmbild";
constexpr char kProgramPictureDescription[] =
    "Rote Säulen mit räumlichem Rand bilden das glockenförmige Säulendiagramm einer "
    "Wahrscheinlichkeitsverteilung auf hellblauem Grund.";

// A size list. On Linux, Qt's own interface names a list after its current entry and leaves
// its caption to a label beside it, which page 1's list lacks. This one keeps the name the
// list was given; the entry is its value and its text, where a screen reader looks for what
// a list shows, and the entries are its one child.
// From Qt 6.5 on, its entry is also its selection, where screen readers look for a list's
// choice.
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#define NAMED_LIST_SELECTION 1
#endif
class NamedList : public QAccessibleWidget,
                  public QAccessibleTextInterface
#ifdef NAMED_LIST_SELECTION
    ,
                  public QAccessibleSelectionInterface
#endif
{
public:
    explicit NamedList(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
#ifdef NAMED_LIST_SELECTION
        if (type == QAccessible::SelectionInterface) return static_cast<QAccessibleSelectionInterface*>(this);
#endif
        return QAccessibleWidget::interface_cast(type);
    }
#ifdef NAMED_LIST_SELECTION
    // The chosen entry as the list view's item.
    int selectedItemCount() const override { return List().currentIndex() < 0 ? 0 : 1; }
    QList<QAccessibleInterface*> selectedItems() const override {
        QAccessibleInterface* item = ChosenItem();
        return item ? QList<QAccessibleInterface*>{item} : QList<QAccessibleInterface*>{};
    }
    bool isSelected(QAccessibleInterface* item) const override { return item && item == ChosenItem(); }
    bool select(QAccessibleInterface*) override { return false; }
    bool unselect(QAccessibleInterface*) override { return false; }
    bool selectAll() override { return false; }
    bool clear() override { return false; }
#endif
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
    QAccessibleInterface* ChosenItem() const {
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(List().view());
        QAccessibleTableInterface* table = view ? view->tableInterface() : nullptr;
        return table && List().currentIndex() >= 0 ? table->cellAt(List().currentIndex(), 0) : nullptr;
    }
};

// "&&" stands for one "&"; a single "&" marks the mnemonic.
QString WithoutMnemonic(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && ++i == text.size()) break;
        plain += text[i];
    }
    return plain;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// One tab of a tab row. Qt's own tab bar before 6.8 (6.4 at least) reports neither a tab's
// selected state nor its selection, so a screen reader cannot tell which page is shown; from
// 6.8 on Qt's own serves.
class RowTab : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowTab(QTabBar& tabs, int index) : tabs_(tabs), index_(index) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    bool isValid() const override { return index_ < tabs_.count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Parent()->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return Parent(); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? Name(tabs_, index_) : QString();
    }
    static QString Name(const QTabBar& tabs, int index) {
        const QString name = tabs.accessibleTabName(index);
        return name.isEmpty() ? WithoutMnemonic(tabs.tabText(index)) : name;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QRect tab = tabs_.tabRect(index_);
        return {tabs_.mapToGlobal(tab.topLeft()), tab.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        s.selected = index_ == tabs_.currentIndex();
        s.invisible = !tabs_.isVisible();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction()) tabs_.setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAccessibleInterface* Parent() const { return QAccessible::queryAccessibleInterface(&tabs_); }

    QTabBar& tabs_;
    int index_;
};

// A row of tabs, each a RowTab kept for the tab bar's lifetime; a tab row's scroll buttons,
// which take no focus, are left out.
class TabRow : public QAccessibleWidget {
public:
    explicit TabRow(QTabBar* tabs) : QAccessibleWidget(tabs, QAccessible::PageTabList) {}
    ~TabRow() override {
        for (QAccessible::Id id : tabIds_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return Tabs().count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        while (int(tabIds_.size()) <= index)
            tabIds_.push_back(QAccessible::registerAccessibleInterface(new RowTab(Tabs(), int(tabIds_.size()))));
        return QAccessible::accessibleInterface(tabIds_[size_t(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (TabRow::child(i) == child) return i;
        return -1;
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? RowTab::Name(Tabs(), Tabs().currentIndex()) : QAccessibleWidget::text(t);
    }

private:
    QTabBar& Tabs() const { return *static_cast<QTabBar*>(widget()); }

    mutable std::vector<QAccessible::Id> tabIds_;
};
#endif

// A text field as Qt's own presents it, but for its attributes: Qt's own (6.4, and still 6.8)
// reports an empty run at every offset, and a screen reader that joins the runs of a field
// entering it (Orca 43) reads all but the last character ("100" for "1000"). Here the field's
// text is one run. The fields show their text as typed (no password echo).
class WholeField : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
public:
    explicit WholeField(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? Field().text() : QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override {
        if (t != QAccessible::Value) return QAccessibleWidget::setText(t, text);
        if (!Field().isReadOnly()) Field().setText(text);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = Field().isReadOnly();
        s.editable = !Field().isReadOnly();
        s.selectableText = true;
        return s;
    }

    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    int cursorPosition() const override { return Field().cursorPosition(); }
    QRect characterRect(int offset) const override {
        const QLineEdit& field = Field();
        const QFontMetrics metrics = field.fontMetrics();
        const QRect inside = field.contentsRect().marginsRemoved(field.textMargins());
        const int left = inside.left() + kTextIndent + metrics.horizontalAdvance(field.text().left(offset));
        const QRect glyph(left, inside.center().y() - metrics.height() / 2,
                          metrics.horizontalAdvance(field.text().mid(offset, 1)), metrics.height());
        return {field.mapToGlobal(glyph.topLeft()), glyph.size()};
    }
    int selectionCount() const override { return Field().hasSelectedText() ? 1 : 0; }
    int offsetAtPoint(const QPoint& point) const override {
        return Field().cursorPositionAt(Field().mapFromGlobal(point));
    }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !Field().hasSelectedText()) return;
        *startOffset = Field().selectionStart();
        *endOffset = *startOffset + Field().selectionLength();
    }
    QString text(int startOffset, int endOffset) const override {
        return Field().text().mid(startOffset, endOffset - startOffset);
    }
    // Offset -2 asks at the caret.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(AtCaret(offset), type, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(AtCaret(offset), type, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start, int* end) const override {
        return QAccessibleTextInterface::textAtOffset(AtCaret(offset), type, start, end);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) Field().deselect();
    }
    void setCursorPosition(int position) override { Field().setCursorPosition(position); }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) Field().setSelection(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Field().text().size()); }
    void scrollToSubstring(int startIndex, int endIndex) override {
        Field().setCursorPosition(endIndex);
        Field().setCursorPosition(startIndex);
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        if (!Field().isReadOnly()) Field().setText(Field().text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    static constexpr int kTextIndent = 2;  // between a field's frame and its text, as QLineEdit draws it

    QLineEdit& Field() const { return *static_cast<QLineEdit*>(widget()); }
    int AtCaret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QString ValueOf(const QWidget& widget) { return widget.property(kValueProperty).toString(); }

// A plain widget with the role it was given and, where it has one, its value, which also opens
// its description: a screen reader reads no value of most roles (a chart's), but the
// description of whatever takes the focus.
class RoledWidget : public QAccessibleWidget {
public:
    RoledWidget(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QString text(QAccessible::Text t) const override {
        const QString value = ValueOf(*widget());
        if (t == QAccessible::Value) return value;
        const QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Description || value.isEmpty()) return text;
        return text.isEmpty() ? value : value + ". " + text;
    }
};

// Tells a screen reader a widget's new description once its value has changed: soon while
// another widget has the focus, else once the focus has gone on. A screen reader speaks a
// description that changes under the focus, on top of the announcement that answers the key,
// and one that keeps descriptions (Orca 43) reads the kept one when the focus comes back. The
// report follows the new focus: told before it, Orca 43, which takes events in order, would
// still take the widget for its focus and speak it.
class DescriptionReport : public QObject {
public:
    explicit DescriptionReport(QWidget& widget) : QObject(&widget), widget_(widget) {
        setObjectName(kReportName);
        widget.installEventFilter(this);
        sending_.setSingleShot(true);
        connect(&sending_, &QTimer::timeout, this, &DescriptionReport::Send);
    }
    static DescriptionReport& Of(QWidget& widget) {
        auto* report = widget.findChild<QObject*>(kReportName, Qt::FindDirectChildrenOnly);
        return report ? *static_cast<DescriptionReport*>(report) : *new DescriptionReport(widget);
    }

    void Changed() {
        stale_ = true;
        if (!widget_.hasFocus()) sending_.start(kSettleMs);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusOut && stale_) sending_.start(0);  // after the new focus is told
        return false;
    }

private:
    static constexpr char kReportName[] = "Beschreibung_meldet";

    void Send() {
        if (!stale_ || widget_.hasFocus()) return;
        stale_ = false;
        QAccessibleEvent changed(&widget_, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }

    QWidget& widget_;
    QTimer sending_;
    bool stale_ = false;
};

QAccessibleInterface* ProgramInterface(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget")) {
        const QVariant role = object->property(kRoleProperty);
        if (role.isValid()) return new RoledWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
    }
    if (className == QLatin1String("QLineEdit")) return new WholeField(static_cast<QLineEdit*>(object));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (auto* tabs = qobject_cast<QTabBar*>(object)) return new TabRow(tabs);
#endif
    if (auto* list = qobject_cast<QComboBox*>(object); list && className == QLatin1String("QComboBox"))
        return new NamedList(list);
    return nullptr;
}

// "173 weiße, 16 rote, …" in colour order.
QString SampleCounts(const RunResult& result) {
    QStringList counts;
    for (const ColourFacts& facts : kColours)
        counts << QString::number(result.tallies[facts.colour]) + ' ' +
                      QString::fromUtf8(facts.word.data(), qsizetype(facts.word.size())).trimmed();
    return counts.join(", ");
}

QString SampleDescription(SampleKind kind, const RunResult& result) {
    const char* kindText = kind == SampleKind::WithReplacement ? kWithReplacementText : kWithoutReplacementText;
    return QString::fromUtf8(kSampleText)
        .arg(QString::fromStdString(result.sizeText), QString::fromUtf8(kindText), SampleCounts(result));
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
constexpr char kNoticeName[] = "Ansage";

// A notice without size, so nothing of it is seen; shown anew with each text, as screen
// readers speak a notice when it appears.
QWidget& Notice(QWidget& window) {
    if (auto* notice = window.findChild<QWidget*>(kNoticeName, Qt::FindDirectChildrenOnly)) return *notice;
    auto* notice = new QWidget(&window);
    notice->setObjectName(kNoticeName);
    SetAccessibleRole(*notice, QAccessible::Notification);
    notice->setGeometry(0, 0, 0, 0);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->hide();
    return *notice;
}
#endif
}  // namespace

void SetAccessibleRole(QWidget& widget, QAccessible::Role role) { widget.setProperty(kRoleProperty, int(role)); }

void Announce(QWidget& window, const QString& text) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    QAccessibleAnnouncementEvent announcement(&window, text);
    QAccessible::updateAccessibility(&announcement);
#else
    QWidget& notice = Notice(window);
    notice.hide();
    notice.setAccessibleName(text);
    notice.show();
#endif
}

void AnnounceSettled(QWidget& widget, const QString& text) {
    QWidget& window = *widget.window();
    auto* settling = window.findChild<QTimer*>(kSettlingName, Qt::FindDirectChildrenOnly);
    if (!settling) {
        settling = new QTimer(&window);
        settling->setObjectName(kSettlingName);
        settling->setSingleShot(true);
        settling->setInterval(kSettleMs);
        QObject::connect(settling, &QTimer::timeout, &window,
                         [&window, settling] { Announce(window, settling->property(kSettlingText).toString()); });
    }
    settling->setProperty(kSettlingText, text);
    settling->start();
}

QString UnheardChoice(const QComboBox& list) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt's interface to the desktop's screen readers before 6.8 reports a list's change as a
    // change of its name and carries no selection, so a screen reader repeats the list's name.
    if (list.hasFocus()) return list.currentText();
#else
    Q_UNUSED(list);
#endif
    return {};
}

void SpeakChoices(QComboBox& list) {
    QObject::connect(&list, &QComboBox::currentIndexChanged, &list, [&list] {
        if (const QString entry = UnheardChoice(list); !entry.isEmpty()) Announce(*list.window(), entry);
    });
}

void SetAccessibleValue(QWidget& widget, const QString& value) {
    if (value == ValueOf(widget)) return;
    widget.setProperty(kValueProperty, value);
    DescriptionReport::Of(widget).Changed();
}

void NameCaption(QLabel& caption) { caption.setAccessibleName(WithoutMnemonic(caption.text())); }

void NamePage(QWidget& page, const QString& caption) {
    SetAccessibleRole(page, QAccessible::PageTab);
    page.setAccessibleName(WithoutMnemonic(caption).trimmed());  // blanks only widen a tab
}

void NameTabPages(QTabWidget& tabs) {
    for (int i = 0; i < tabs.count(); ++i) NamePage(*tabs.widget(i), tabs.tabText(i));
}

void InstallAccessibility() { QAccessible::installFactory(ProgramInterface); }

void DescribeEmptySample(QWidget& picture) {
    picture.setAccessibleName(QString::fromUtf8(kSamplePictureName));
    picture.setAccessibleDescription(QString::fromUtf8(kNothingDrawnYet));
}

void DescribeSample(QWidget& picture, SampleKind kind, const RunResult& result) {
    picture.setAccessibleDescription(SampleDescription(kind, result));
}

void AnnounceSample(QWidget& window, const RunResult& result) {
    Announce(window,
             QString::fromUtf8(kSampleAnnouncement).arg(QString::fromStdString(result.sizeText), SampleCounts(result)));
}

void DescribeProgramPicture(QWidget& picture) {
    picture.setAccessibleName(QString::fromUtf8(kProgramPictureName));
    picture.setAccessibleDescription(QString::fromUtf8(kProgramPictureDescription));
}

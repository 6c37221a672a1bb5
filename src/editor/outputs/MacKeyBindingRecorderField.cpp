/*
 * Turns the application's key events into one stored shortcut. A click installs an
 * application-wide event filter, handleKey passes the strokes to the recorder, and the delay it
 * returns sets both a deadline on the clock and the timer that wakes commitIfDue. The deadline, a
 * second click, a change of button and hiding all lead to commitRecording, which takes the binding
 * out of the recorder, ends the recording and then edits the server. What the field shows is
 * rebuilt by refresh() from the server's table and the recorder's state, so no copy of the binding
 * is kept here.
 */
#include "editor/outputs/MacKeyBindingRecorderField.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>

#include "design/widgets/GeistAccessibleText.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPainting.h"
#include "design/widgets/GeistSymbol.h"
#include "editor/MacEditorUndoSteps.h"
#include "editor/MacRecorderKeyMapping.h"
#include "editor/outputs/MacKeyBindingRecorderFieldAccessibility.h"
#include "editor/views/GamepadEditorSymbol.h"
#include "server/MacControllerServer.h"

namespace tavelo {

namespace {

using Color = Geist::ColorToken;

const QString recordShortcutActionName = QStringLiteral("Record Shortcut");
constexpr int fieldHeight = 32;
constexpr qreal cornerRadius = 6;

// Decides the path a key takes in handleKey: keys listed here report both press and release as
// modifier changes, others count only when pressed. Without Caps Lock in the list, its press would
// be recorded as an ordinary key.
bool isModifierKey(int key) {
    switch (key) {
        case Qt::Key_Control:
        case Qt::Key_Shift:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_CapsLock:
            return true;
        default:
            return false;
    }
}

}  // namespace

MacKeyBindingRecorderField::MacKeyBindingRecorderField(MacControllerServer& server,
                                                       GamepadEditorUndoStack* undoStack, const Clock& clock,
                                                       ColorSchemeSource& schemes, GameButton button,
                                                       QWidget* parent)
    : QAbstractButton(parent)
    , m_server(server)
    , m_undoStack(undoStack)
    , m_clock(clock)
    , m_button(button)
    , m_text(new GeistLabel(schemes, QString(), Geist::TypographyToken::label13Mono, Color::gray1000))
    , m_symbol(new GeistSymbol(schemes, gamepadEditorSymbol(QStringLiteral("keyboard")), 13, Color::gray900))
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    useKeyBindingRecorderFieldAccessibleInterface();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(8);
    // With its width ignored, a long shortcut can't widen the field; the stretch of 1 gives the
    // text whatever the symbol leaves.
    m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_text, 1, Qt::AlignVCenter);
    layout->addWidget(m_symbol, 0, Qt::AlignVCenter);
    // The timer only wakes the field; the clock decides whether the moment has come.
    m_commitTimer.setSingleShot(true);
    // A coarse timer may be off by 5 %, about 42 ms on a wait of 850 ms.
    m_commitTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_commitTimer, &QTimer::timeout, this, &MacKeyBindingRecorderField::commitIfDue);
    connect(this, &QAbstractButton::clicked, this, &MacKeyBindingRecorderField::toggleRecording);
    connect(&server, &MacControllerServer::keyBindingsChanged, this, &MacKeyBindingRecorderField::refresh);
    refresh();
}

MacKeyBindingRecorderField::~MacKeyBindingRecorderField() {
    if (m_filterInstalled)
        qApp->removeEventFilter(this);
    // A field deleted while it records (its panel rebuilt for another selection) still stores the strokes.
    // Not here: the store reaches back into the views being torn down around this field, so it waits for
    // the next turn of the event loop, and goes with the server if that goes first. The step outlives the
    // field, so the server is its owner.
    const std::optional<MacKeyBinding> binding = m_recorder.finish();
    if (!binding)
        return;
    // By the time the lambda runs this field is gone, so it may capture only locals. The server is
    // the timer's context, which keeps its reference valid, and the QPointer turns null if the
    // history is deleted first.
    MacControllerServer& server = m_server;
    QPointer<GamepadEditorUndoStack> undoStack(m_undoStack);
    const GameButton button = m_button;
    QTimer::singleShot(0, &server, [&server, undoStack, button, binding = *binding] {
        performSnapshotGuardedEdit(server, undoStack.data(), recordShortcutActionName, &server,
                                   [&] { server.setKeyBinding(binding, button); });
    });
}

void MacKeyBindingRecorderField::setButton(GameButton button) {
    if (button == m_button)
        return;
    // Has to come before the assignment: commitRecording stores under m_button, so the old
    // button's strokes would otherwise land on the new one.
    if (isRecording())
        commitRecording();
    m_button = button;
    refresh();
}

// Looks the binding up anew on each call; a button without an entry in the table hands the
// recorder nullopt.
QString MacKeyBindingRecorderField::displayText() const {
    const KeyBindingTable& bindings = m_server.keyBindings();
    const auto stored = bindings.find(m_button);
    return m_recorder.displayText(stored == bindings.end() ? std::nullopt
                                                           : std::optional<MacKeyBinding>(stored->second));
}

void MacKeyBindingRecorderField::toggleRecording() {
    if (isRecording()) {
        commitRecording();
        return;
    }
    stopRecording();
    m_recorder.start();
    // A filter on the application sees key events before the widget they are meant for, so
    // recording works wherever the keyboard focus is.
    qApp->installEventFilter(this);
    m_filterInstalled = true;
    refresh();
}

void MacKeyBindingRecorderField::commitRecording() {
    // The order matters. finish() comes first because stopRecording() drops what was typed, and
    // recording has ended before the server changes, so a refresh set off by keyBindingsChanged
    // already finds the field idle. With nothing typed, no edit is made and no step is added.
    const std::optional<MacKeyBinding> binding = m_recorder.finish();
    stopRecording();
    if (!binding)
        return;
    performSnapshotGuardedEdit(m_server, m_undoStack, recordShortcutActionName, this,
                               [&] { m_server.setKeyBinding(*binding, m_button); });
    // The refresh inside stopRecording() ran before the store and still showed the old binding.
    refresh();
}

void MacKeyBindingRecorderField::stopRecording() {
    m_commitTimer.stop();
    if (m_filterInstalled) {
        qApp->removeEventFilter(this);
        m_filterInstalled = false;
    }
    m_recorder.stop();
    refresh();
}

void MacKeyBindingRecorderField::commitIfDue() {
    const std::optional<std::chrono::nanoseconds> deadline = m_recorder.commitDeadline();
    // The timer can wake after the recorder has given up its deadline; there is nothing to store
    // then.
    if (!deadline)
        return;
    const std::chrono::nanoseconds now = m_clock.monotonicNow();
    if (m_recorder.isCommitDue(now)) {
        commitRecording();
        return;
    }
    // Rounded up, so the next wake is not early again: with 0.4 ms left the timer waits 1 ms,
    // where cutting off the fraction would give 0 ms and wake it at once, over and over.
    m_commitTimer.start(std::chrono::ceil<std::chrono::milliseconds>(*deadline - now));
}

// Each delay replaces the one before, as start() restarts a running timer. With 850 ms per key,
// strokes at 0 and 500 ms are stored at 1350 ms, not at 850 ms. Without a delay the timer is left
// as it is.
void MacKeyBindingRecorderField::schedule(std::optional<std::chrono::milliseconds> delay) {
    if (!delay)
        return;
    m_recorder.scheduleCommit(m_clock.monotonicNow(), *delay);
    m_commitTimer.start(*delay);
}

bool MacKeyBindingRecorderField::eventFilter(QObject* watched, QEvent* event) {
    if (!isRecording())
        return QAbstractButton::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::ShortcutOverride:
            // Claimed, so no menu or window shortcut fires; the key press that follows is recorded.
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Press and release are both consumed, so the focused widget sees neither half of a
            // stroke. Mouse events take the default branch, which lets the click that ends the
            // recording through.
            handleKey(static_cast<const QKeyEvent&>(*event), event->type() == QEvent::KeyPress);
            return true;
        default:
            return QAbstractButton::eventFilter(watched, event);
    }
}

void MacKeyBindingRecorderField::handleKey(const QKeyEvent& event, bool pressed) {
    const std::optional<quint16> keyCode =
        macKeyCodeForKeyEvent(event.nativeScanCode(), event.key(), event.modifiers());
    // A key without a code in the mapping is not recorded, though eventFilter still consumes it.
    if (!keyCode)
        return;
    const MacKeyModifiers held = macModifiers(event.modifiers());
    if (isModifierKey(event.key())) {
        // Whether the event's flags already count the key itself differs between platforms; its own
        // press or release says which way it went.
        MacKeyModifiers after = held;
        // If Shift goes down and the flags don't show it yet, it is added; if it goes up and they
        // still show it, it is removed. Where the flags are already right, neither changes the
        // set.
        if (const std::optional<MacKeyModifiers> own = MacKeyModifiers::fromModifierKeyCode(*keyCode))
            pressed ? after.insert(*own) : after.remove(*own);
        if (event.isAutoRepeat())
            return;
        schedule(m_recorder.modifiersChanged(*keyCode, after));
    } else if (pressed) {
        // The release of an ordinary key records nothing. A repeated press is passed on with its
        // flag, so the recorder decides what holding a key means.
        schedule(m_recorder.keyDown(*keyCode, held, event.isAutoRepeat()));
    }
    refresh();
}

void MacKeyBindingRecorderField::refresh() {
    const bool recording = isRecording();
    // The label still holds what was last shown. Comparing with it limits announcements to
    // refreshes that change the text, since many only change the color or icon.
    const QString shown = m_text->text();
    m_text->setText(displayText());
    m_text->setColorToken(m_recorder.showsPlaceholder() ? Color::gray900 : Color::gray1000);
    m_symbol->setIcon(
        gamepadEditorSymbol(recording ? QStringLiteral("record.circle.fill") : QStringLiteral("keyboard")));
    m_symbol->setColorToken(recording ? Color::red900 : Color::gray900);
    setToolTip(MacKeyBindingRecorder::toolTip(m_button, recording));
    setAccessibleNameIfNew(this, MacKeyBindingRecorder::accessibleName(m_button));
    if (shown != m_text->text())
        announceKeyBindingRecorderFieldText(*this, shown);
    update();
}

QSize MacKeyBindingRecorderField::sizeHint() const {
    return QSize(QAbstractButton::sizeHint().width(), fieldHeight);
}

QSize MacKeyBindingRecorderField::minimumSizeHint() const {
    // 24 is the two side margins of 12 and 8 the gap between text and symbol; the text itself may
    // shrink to nothing. A symbol 16 wide gives 48.
    return QSize(24 + m_symbol->sizeHint().width() + 8, fieldHeight);
}

void MacKeyBindingRecorderField::paintEvent(QPaintEvent*) {
    const ColorScheme scheme = m_scheme.scheme();
    const bool recording = isRecording();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    GeistPainting::paintRoundedSurface(
        painter, QRectF(rect()), cornerRadius,
        Geist::color(recording ? Color::blue100 : Color::background100, scheme),
        Geist::color(recording ? Color::blue700 : Color::grayAlpha400, scheme), recording ? 1.5 : 1);
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, QRectF(rect()), cornerRadius, scheme);
}

void MacKeyBindingRecorderField::hideEvent(QHideEvent* event) {
    // Leaving the panel stores what was recorded instead of dropping it.
    if (isRecording())
        commitRecording();
    QAbstractButton::hideEvent(event);
}

}  // namespace tavelo

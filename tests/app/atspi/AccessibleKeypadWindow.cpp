// The real main window over a server on loopback with recording back-ends, for an assistive-technology
// client to read through the desktop's accessibility bus. It opens on the Home page with a setup of three
// named controls and a second setup of two, active; the client goes to the Keypad page itself. Started
// with the argument "keyboard" it opens with one setup of the built-in controls instead. It takes keys from
// its input. It quits when its standard input closes, so it never outlives the client that started it.
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QSocketNotifier>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <array>
#include <functional>

#include "../AppFixture.h"
#include "app/MacContentView.h"
#include "app/TaveloMacApp.h"
#include "editor/canvas/GamepadCanvasToolbar.h"

using namespace tavelo;

namespace {

template <std::size_t count>
GamepadCustomization namedControls(const std::array<std::pair<const char*, QPointF>, count>& controls) {
    GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
    for (const auto& [label, center] : controls) {
        document.addCustomButton(QUuid::createUuid());
        document.customButtons.back().label = QString::fromLatin1(label);
        document.customButtons.back().layout.centerX = center.x();
        document.customButtons.back().layout.centerY = center.y();
    }
    return document.normalized();
}

// A "checked" state change of the window, which nothing else sends: a client that hears it has heard every
// event the program sent before it, as they travel in order.
void markEvents(QWidget& window) {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(&window, changed);
    QAccessible::updateAccessibility(&event);
}

// Types keys into a window and tells when the window has had them: it watches the window's key releases,
// the last event of each typed key.
class KeyDeliveries : public QObject {
public:
    std::function<void()> onDelivered;

    explicit KeyDeliveries(QWindow& window) : m_window(window) { m_window.installEventFilter(this); }

    // True while a typed key's releases have not all reached the window.
    bool waiting() const { return m_releasesDue > 0; }

    void type(const QByteArray& sequence) {
        const QKeySequence keys = QKeySequence::fromString(QString::fromLatin1(sequence));
        if (keys.isEmpty())
            return;
        const QKeyCombination key = keys[0];
        // One release for the key and one for each modifier held with it.
        const Qt::KeyboardModifiers modifiers = key.keyboardModifiers();
        m_releasesDue += 1;
        for (const Qt::KeyboardModifier held :
             {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier})
            m_releasesDue += modifiers.testFlag(held) ? 1 : 0;
        QTest::keyClick(&m_window, key.key(), modifiers);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::KeyRelease && m_releasesDue > 0 &&
            --m_releasesDue == 0 && onDelivered)
            onDelivered();
        return false;
    }

private:
    QWindow& m_window;
    int m_releasesDue = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavelo-accessible-window"));
    const bool byKeys = argc > 1 && QByteArray(argv[1]) == "keyboard";
    AppFixture fixture{47631};
    if (byKeys) {
        const GamepadConfigurationProfile builtIns = fixture.profile(QStringLiteral("Default"));
        fixture.storeProfiles({builtIns}, builtIns.id, std::nullopt);
    } else {
        GamepadConfigurationProfile setup = fixture.profile(QStringLiteral("Arcade"));
        setup.customization =
            namedControls<3>({{{"Fire", {0.25, 0.5}}, {"Shield", {0.5, 0.5}}, {"Boost", {0.75, 0.5}}}});
        GamepadConfigurationProfile racing = fixture.profile(QStringLiteral("Racing"));
        racing.customization = namedControls<2>({{{"Gas", {0.7, 0.5}}, {"Brake", {0.3, 0.5}}}});
        fixture.storeProfiles({setup.normalized(), racing.normalized()}, setup.id, std::nullopt);
    }
    (void)fixture.defaults.setBool(QString(MacContentView::onboardingCompletedKey), true);

    TaveloMacApp app(fixture.environment(), fixture.schemes);
    MacContentView* window = app.openWindow();
    window->show();
    // The window has the keyboard, as the one a person works in; with no window manager it takes it itself.
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        QTextStream(stdout) << "the window never became active" << Qt::endl;
        return 1;
    }

    // A line "shape" on the input picks the first entry of the shapes menu with the keys a person uses
    // there, once the menu is open (a button's press opens it a moment later): the menu is a pop-up, which
    // the accessibility tree leaves out. A line "mark" sends the window's marker event.
    QTimer menuWatch;
    menuWatch.setInterval(50);
    QObject::connect(&menuWatch, &QTimer::timeout, &application, [&] {
        const auto* toolbar = window->findChild<GamepadCanvasToolbar*>();
        if (!toolbar || !toolbar->shapeMenu()->isVisible())
            return;
        menuWatch.stop();
        QTest::keyClick(toolbar->shapeMenu(), Qt::Key_Down);
        QTest::keyClick(toolbar->shapeMenu(), Qt::Key_Return);
    });
    // A line "activate" gives the window the keyboard back, as a window manager does when a pop-up window
    // closes. A line "key SEQUENCE" ("key Tab", "key Ctrl+Shift+Z") types that key as the window system
    // delivers it: to the window, which hands it to its focus widget or an open pop-up. While a client
    // listens, the toolkit holds each key until the accessibility registry lets it through, and shortcuts
    // do not wait: the lines after a key wait until the window has had all of its releases, so keys land
    // in the order typed and a "mark" after a key follows everything the key did.
    KeyDeliveries deliveries(*window->windowHandle());
    QByteArray pending;
    std::function<void()> runLines = [&] {
        for (qsizetype end = pending.indexOf('\n'); end >= 0 && !deliveries.waiting();
             end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (line == "shape")
                menuWatch.start();
            else if (line == "mark")
                markEvents(*window);
            else if (line == "activate")
                window->activateWindow();
            else if (line.startsWith("key "))
                deliveries.type(line.mid(4));
        }
    };
    // Queued, so what the key's own handlers queued is done before the next line.
    deliveries.onDelivered = [&] { QMetaObject::invokeMethod(&application, runLines, Qt::QueuedConnection); };
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            QApplication::quit();
            return;
        }
        pending += QByteArray(buffer, int(count));
        runLines();
    });
    QTextStream(stdout) << "ready" << Qt::endl;
    return QApplication::exec();
}

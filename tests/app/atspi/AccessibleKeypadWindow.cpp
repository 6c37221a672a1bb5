// The real main window over a server on loopback with recording back-ends, for an assistive-technology
// client to read through the desktop's accessibility bus. It opens on the Home page with a setup of three
// named controls and a second setup of two; the client goes to the Keypad page itself. It quits when its
// standard input closes, so it never outlives the client that started it.
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QSocketNotifier>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <array>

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

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavelo-accessible-window"));
    AppFixture fixture{47631};
    GamepadConfigurationProfile setup = fixture.profile(QStringLiteral("Arcade"));
    setup.customization =
        namedControls<3>({{{"Fire", {0.25, 0.5}}, {"Shield", {0.5, 0.5}}, {"Boost", {0.75, 0.5}}}});
    GamepadConfigurationProfile racing = fixture.profile(QStringLiteral("Racing"));
    racing.customization = namedControls<2>({{{"Gas", {0.7, 0.5}}, {"Brake", {0.3, 0.5}}}});
    fixture.storeProfiles({setup.normalized(), racing.normalized()}, setup.id, std::nullopt);
    (void)fixture.defaults.setBool(QString(MacContentView::onboardingCompletedKey), true);

    TaveloMacApp app(fixture.environment(), fixture.schemes);
    MacContentView* window = app.openWindow();
    window->show();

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
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[64];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0)
            QApplication::quit();
        else if (QByteArray(buffer, int(count)).trimmed() == "shape")
            menuWatch.start();
        else if (QByteArray(buffer, int(count)).trimmed() == "mark")
            markEvents(*window);
    });
    QTextStream(stdout) << "ready" << Qt::endl;
    return QApplication::exec();
}

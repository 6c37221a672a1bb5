// The real main window over a server on loopback with recording back-ends, for an assistive-technology
// client to read through the desktop's accessibility bus. It opens on the Home page with a setup of three
// named controls and a second setup of two; the client goes to the Keypad page itself. It quits when its
// standard input closes, so it never outlives the client that started it.
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QTextStream>
#include <array>

#include "../AppFixture.h"
#include "app/MacContentView.h"
#include "app/TaveloMacApp.h"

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

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QApplication::quit();
    });
    QTextStream(stdout) << "ready" << Qt::endl;
    return QApplication::exec();
}

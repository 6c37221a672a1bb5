// A phone for the editor benchmarks, in a process of its own as a real phone is another device: its
// decoding of every layout, and the memory that takes, stay out of the helper's process and allocator.
// Arguments: PORT CODE. It connects to the helper on loopback, pairs with the code and writes to its
// standard output "paired" once the helper accepts it, then "layout NS X" for each layout message: when it
// arrived (the monotonic clock, which every process shares, in nanoseconds) and the dragged control's centre
// in it (-1 when it has none). It keeps nothing it decodes. It ends when its input closes or the helper
// closes the connection.
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWebSocket>
#include <chrono>
#include <cstdio>

#include "model/GamepadCustomizationPayloadCoding.h"
#include "protocol/ControllerWireCodec.h"
#include "support/ScriptedPhone.h"

using namespace tavelo;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    bool numeric = false;
    const quint16 port = arguments.size() == 3 ? arguments.at(1).toUShort(&numeric) : 0;
    if (!numeric) {
        std::fprintf(stderr, "usage: loopback_phone PORT CODE\n");
        return 2;
    }
    const QString code = arguments.at(2);

    QWebSocket socket;
    QObject::connect(&socket, &QWebSocket::connected, &socket, [&] {
        socket.sendBinaryMessage(
            ControllerWireCodec::encode(test::ScriptedPhone::helloWithCode(code)).value());
    });
    QObject::connect(&socket, &QWebSocket::disconnected, &application, &QCoreApplication::quit);
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &socket, [](const QByteArray& data) {
        const Result<ControllerMessage> decoded =
            ControllerWireCodec::decode(data, gamepadCustomizationCoding());
        if (!decoded)
            return;
        if (decoded->type == ControllerMessageType::pairingAccepted) {
            std::printf("paired\n");
        } else if (decoded->type == ControllerMessageType::gamepadCustomization &&
                   decoded->gamepadCustomization) {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            const auto x = decoded->gamepadCustomization->document().layout(GameButton::jump).centerX;
            std::printf("layout %lld %.17g\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                        x.value_or(-1));
        }
        std::fflush(stdout);
    });

    // The benchmark closes the phone's input when it is done with it, or by ending.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            application.quit();
    });
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
    return application.exec();
}

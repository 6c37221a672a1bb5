/*
 * Words the starting status line by whether a port is set at all, so even 0 is named.
 */
#include "server/transport/PhoneTransport.h"

namespace tavelo {

QString PhoneTransport::startingText(std::optional<quint16> port) {
    return port ? QStringLiteral("Starting on port ") + QString::number(*port) + QStringLiteral("…")
                : QStringLiteral("Starting on an available port…");
}

}  // namespace tavelo

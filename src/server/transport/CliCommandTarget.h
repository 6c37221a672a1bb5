#pragma once

#include <QString>

#include "protocol/ButtonPressState.h"
#include "protocol/GameButton.h"

namespace tavelo {

// The server operations the command line reaches; the server implements them. Called on the main thread.
class CliCommandTarget {
public:
    virtual ~CliCommandTarget() = default;

    virtual bool isRunning() const = 0;
    // On the preferred port, with one fallback to any free port.
    virtual void startServer() = 0;
    virtual void stopServer(const QString& statusText, const QString& releaseReason) = 0;
    virtual void restartServer() = 0;
    virtual void requestCancelPairing() = 0;
    virtual void refreshAccessibilityTrust() = 0;
    // Asks for access the way this desktop can, then checks again.
    virtual void promptAccessibility() = 0;
    virtual void openAccessibilitySettings() = 0;
    virtual void releaseAll(const QString& reason) = 0;
    virtual void sendLocalTestButton(GameButton button, ButtonPressState state) = 0;
    virtual void setLastReceivedEvent(const QString& text) = 0;
    virtual void publishRuntimeStatus(bool force) = 0;
    virtual void logEvent(const QString& event) = 0;
};

}  // namespace tavelo

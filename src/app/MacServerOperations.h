#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "model/GamepadCustomization.h"

namespace tavelo {

// The server operations the screens call beyond its published state and the ones every server has
// (releaseAll, refreshAccessibilityTrust). The application binds each to the server; an operation left
// unbound does nothing.
struct MacServerOperations {
    std::function<void(std::optional<quint16> port, bool fallback)> start;
    std::function<void(const QString& statusText, const QString& releaseReason)> stop;
    std::function<void()> restart;
    std::function<void()> cancelPairing;
    std::function<QString()> pairingPayloadText;
    std::function<void(const QUuid& id, const QString& source)> selectGamepadProfile;
    std::function<void(const QUuid& id, const QString& source)> setDefaultGamepadProfile;
    std::function<void(const GamepadCustomization& customization)> updateGamepadCustomization;
};

}  // namespace tavelo

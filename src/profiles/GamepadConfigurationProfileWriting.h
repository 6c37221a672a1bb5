#pragma once

#include <QJsonValue>
#include <QString>
#include <functional>

#include "profiles/GamepadConfigurationProfile.h"

namespace tavelo {

// Writes a document as JsonCodec<GamepadCustomization>::encode(document.normalized()) would.
using GamepadDocumentWriter = std::function<QJsonValue(const GamepadCustomization& document)>;

// JsonCodec<GamepadConfigurationProfile>::encode with the documents written by `writeDocument`: for a
// caller that holds them written or normalised already. Throws json::JsonEncodingError like encode.
QJsonValue encodeGamepadConfigurationProfile(const GamepadConfigurationProfile& profile,
                                             const GamepadDocumentWriter& writeDocument);

// The name as GamepadConfigurationProfile::normalized() leaves it: trimmed, "Untitled" when nothing remains.
QString normalizedGamepadProfileName(const QString& name);

}  // namespace tavelo

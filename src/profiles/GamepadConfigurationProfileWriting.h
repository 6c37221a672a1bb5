#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QLatin1StringView>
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

// The setup's record as encodeGamepadConfigurationProfile writes it, with each document an empty object to
// be filled by fillGamepadProfileDocuments: a document held twice (a variant equal to the main one), or one
// written already for another record, is then written once.
QJsonValue encodeGamepadConfigurationProfileSkeleton(const GamepadConfigurationProfile& profile);

// The compact JSON text of a document of `profile`, under `key`.
using GamepadDocumentTextWriter =
    std::function<QByteArray(QLatin1StringView key, const GamepadCustomization& document)>;

// Puts the texts of `profile`'s documents into `text`, the compact JSON of its skeleton (perhaps with keys
// of the caller's own beside them), as if the documents had been written with the rest. Throws
// json::JsonEncodingError as encode does, or when `text` has no place for a document.
void fillGamepadProfileDocuments(QByteArray& text, const GamepadConfigurationProfile& profile,
                                 const GamepadDocumentTextWriter& documentText);

// The name as GamepadConfigurationProfile::normalized() leaves it: trimmed, "Untitled" when nothing remains.
QString normalizedGamepadProfileName(const QString& name);

}  // namespace tavelo

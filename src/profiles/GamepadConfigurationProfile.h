#pragma once

#include <QString>
#include <QUuid>
#include <optional>

#include "model/GamepadCustomization.h"
#include "model/style/GamepadEditorDeviceOrientation.h"
#include "profiles/GamepadProfileLaunchTarget.h"
#include "profiles/GamepadProfileOutputMode.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// One keypad setup (a profile): a named keypad document with optional per-orientation variants, the way
// its controls drive the computer and an optional attached application. A plain value.
struct GamepadConfigurationProfile {
    QUuid id = QUuid::createUuid();
    QString name;  // trimmed and never empty once normalised
    // The layout last stored for any orientation.
    GamepadCustomization customization;
    std::optional<GamepadCustomization> landscapeCustomization;
    std::optional<GamepadCustomization> portraitCustomization;
    GamepadProfileOutputMode outputMode = GamepadProfileOutputMode::custom;
    std::optional<GamepadProfileLaunchTarget> launchTarget;
    qint64 updatedAt = 0;  // milliseconds since 1970

    // Stores the documents and the launch target normalised; the name as given.
    static GamepadConfigurationProfile make(const QUuid& id, const QString& name,
                                            const GamepadCustomization& customization,
                                            const std::optional<GamepadCustomization>& landscape,
                                            const std::optional<GamepadCustomization>& portrait,
                                            GamepadProfileOutputMode outputMode,
                                            const std::optional<GamepadProfileLaunchTarget>& launchTarget,
                                            qint64 updatedAt);

    // Name trimmed ("Untitled" when blank), documents and launch target normalised; no platform look-ups.
    GamepadConfigurationProfile normalized() const;
    // What `normalized` leaves to do for a setup whose documents and launch target are normalised already,
    // as the decoder gives them: the name. Whether it changed.
    bool normalizeName();
    // The setup with its own time stamp and its documents' cleared: two setups equal this way differ only
    // in when they were last stored.
    GamepadConfigurationProfile withoutTimestamps() const;

    // The variant for the orientation (else the main document), normalised and shown in the main
    // document's colour scheme.
    GamepadCustomization customizationForOrientation(GamepadEditorDeviceOrientation orientation) const;
    bool hasCustomizationForOrientation(GamepadEditorDeviceOrientation orientation) const;
    // Makes `document` the main document and the variant for `orientation`. When the previous main
    // document was designed for the other orientation and that orientation has no variant yet, the
    // previous document is kept as that variant first. The documents are stored as they are: a caller
    // holding a normalised setup passes a normalised document (every drag step comes here, so nothing is
    // normalised twice). `updatedAt` is left to the caller.
    void setCustomizationForOrientation(const GamepadCustomization& document,
                                        GamepadEditorDeviceOrientation orientation);
    // The orientation of the frame the document was designed in; the default frame's when its frame
    // id names none.
    static GamepadEditorDeviceOrientation orientationOf(const GamepadCustomization& document);

    friend bool operator==(const GamepadConfigurationProfile&, const GamepadConfigurationProfile&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadConfigurationProfile> {
    // Every key optional (a missing id draws a new one, a missing name is "Untitled", a missing output mode
    // is custom, a missing time is now); a present value of the wrong kind fails the whole setup. Documents
    // and launch target are normalised, the name is kept as stored.
    static tavelo::GamepadConfigurationProfile decode(const QJsonValue& value, const JsonPath& path);
    // Documents and launch target written normalised; optional keys only when present.
    static QJsonValue encode(const tavelo::GamepadConfigurationProfile& profile);
};

#pragma once

#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>
#include <vector>

#include "model/style/GamepadControlIdentity.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// A named group of controls in the editor's layer list. The helper keeps and repairs groups a document
// carries; it makes none of its own.
struct GamepadLayerGroup {
    QUuid id;
    QString name;  // trimmed, 1 to 48 characters, "Group" when blank, after normalisation
    std::vector<GamepadControlIdentity>
        children;  // known controls, each once, never empty after normalisation
    bool isLocked = false;
    bool isHidden = false;

    static constexpr int maximumNameLength = 48;  // user-perceived characters

    // The group with only the children among `known`, each once; none when no child is left.
    std::optional<GamepadLayerGroup> normalized(const QSet<GamepadControlIdentity>& known) const;

    friend bool operator==(const GamepadLayerGroup&, const GamepadLayerGroup&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadLayerGroup> {
    static GamepadLayerGroup decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadLayerGroup& group);
};

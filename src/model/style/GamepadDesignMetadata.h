#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "model/style/GamepadControlIdentity.h"
#include "model/style/GamepadEditorGridSettings.h"
#include "model/style/GamepadEditorGuide.h"
#include "model/style/GamepadLayerGroup.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The editor's side of a keypad document: layer order, groups, grid, guides, notes and tags. It refers to
// controls by identity, so it only means something against the document's list of controls; every use
// goes through normalized(identities).
struct GamepadDesignMetadata {
    qint64 schemaVersion = 1;  // at least 1 after normalisation
    // Drawing order: the first control is drawn first (at the bottom). After normalisation it lists every
    // control of the document exactly once.
    std::vector<GamepadControlIdentity> layerOrder;
    std::vector<GamepadLayerGroup> groups;
    GamepadEditorGridSettings grid;
    std::vector<GamepadEditorGuide> guides;
    std::optional<QString> notes;  // trimmed, 1 to 500 characters after normalisation
    std::vector<QString> tags;     // trimmed, non-empty, unique, sorted, each at most 32 characters

    static constexpr int maximumNotesLength = 500;  // user-perceived characters
    static constexpr int maximumTagLength = 32;     // user-perceived characters

    static GamepadDesignMetadata defaultMetadata() { return {}; }

    // The metadata repaired against the document's controls (`identities`, in their default order), or
    // none when nothing beyond the default is left.
    std::optional<GamepadDesignMetadata> normalized(
        const std::vector<GamepadControlIdentity>& identities) const;
    // Whether an already normalised metadata carries nothing beyond the default for these controls.
    bool isDefault(const std::vector<GamepadControlIdentity>& identities) const;

    friend bool operator==(const GamepadDesignMetadata&, const GamepadDesignMetadata&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadDesignMetadata> {
    static GamepadDesignMetadata decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const GamepadDesignMetadata& metadata);
};

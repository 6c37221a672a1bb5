#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "profiles/generator/AgentKeypadControlSpec.h"
#include "profiles/generator/GeneratedKeypadConfidence.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// An agent's description of a keypad for one game: the controls in the order the generator places them,
// with where the description comes from, how sure the agent is and free notes.
struct AgentKeypadSpec {
    // Carried when the description names no game at all; an empty name given on purpose is kept and
    // resolved later.
    static QString fallbackGameName() { return QStringLiteral("Agent Generated Game"); }

    QString gameName = fallbackGameName();
    std::optional<QString> source;
    std::optional<GeneratedKeypadConfidence> confidence;
    std::vector<QString> notes;
    std::vector<AgentKeypadControlSpec> controls;

    friend bool operator==(const AgentKeypadSpec&, const AgentKeypadSpec&) = default;
};

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::AgentKeypadSpec> {
    // The game name under "gameName", else "name", else "game"; "controls" required. All or nothing.
    static tavelo::AgentKeypadSpec decode(const QJsonValue& value, const JsonPath& path);
    // "gameName", "source" and "confidence" when present, "notes", "controls"; never the aliases.
    static QJsonValue encode(const tavelo::AgentKeypadSpec& spec);
};

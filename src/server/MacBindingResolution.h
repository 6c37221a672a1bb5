#pragma once

#include <QJsonObject>
#include <optional>

#include "profiles/GamepadProfileOutputMode.h"
#include "server/input/BindingTables.h"

namespace tavelo {

// How the active setup's key and output tables are worked out from the stored per-setup tables and the
// setup's output mode. Pure functions of their arguments, safe on any thread.
class MacBindingResolution {
public:
    // The setup's own table; the base when the setup has no entry or an empty one.
    static KeyBindingTable keyBindingsForProfile(const QUuid& profileID,
                                                 const ProfileKeyBindingTables& profileTables,
                                                 const KeyBindingTable& base);

    // The base with the setup's own entries laid over it: a non-empty entry replaces the button's binding,
    // an empty one removes it. The base unchanged when the setup has no entry or an empty one.
    static OutputBindingTable outputBindingsForProfile(const QUuid& profileID,
                                                       const ProfileOutputBindingTables& profileTables,
                                                       const OutputBindingTable& base);

    // What a press produces in the mode: the controller map for controller; the stored table for custom
    // when it has an entry; otherwise the outputs derived from the key table.
    static OutputBindingTable effectiveOutputBindings(GamepadProfileOutputMode mode,
                                                      const KeyBindingTable& keyBindings,
                                                      const OutputBindingTable& storedOutputBindings);

    // The effective table of a setup whose key table is `keyBindings`: its own output entries laid over
    // the outputs derived from those keys, then chosen for the mode.
    static OutputBindingTable effectiveOutputBindingsForProfile(
        const QUuid& profileID, GamepadProfileOutputMode mode, const KeyBindingTable& keyBindings,
        const ProfileOutputBindingTables& profileTables);

    // Stored entries keyed by button raw value laid over the fallback (non-empty replaces, empty removes).
    // Keys that are not exactly a button's raw value are skipped; without a stored table, the fallback.
    static OutputBindingTable mergeStoredOutputBindings(
        const std::optional<std::map<QString, MacControlOutputBinding>>& stored,
        const OutputBindingTable& fallback);

    // True when the button's key binding and output binding both equal its defaults (an absent default
    // matches only an absent binding). The output table is only read when the key binding matches.
    static bool isBindingDefault(GameButton button, const KeyBindingTable& keyBindings,
                                 const OutputBindingTable& outputBindings);
};

}  // namespace tavelo

#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <optional>
#include <vector>

#include "model/GamepadCustomization.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "server/BindingTables.h"

namespace tavelo {

// New values for the copies the network queue reads. Each is captured by value when the change runs, so
// network steps of successive changes apply in the order the changes ran; an absent value is left as is.
struct RealtimeModelCopies {
    std::optional<KeyBindingTable> keyBindings;
    std::optional<OutputBindingTable> outputBindings;
    std::optional<GamepadCustomization> gamepadCustomization;
    std::optional<std::vector<GamepadConfigurationProfile>> gamepadProfiles;
    std::optional<QUuid> activeGamepadProfileID;
    std::optional<QUuid> defaultGamepadProfileID;
    std::optional<GamepadProfileOutputMode> outputMode;
};

// What the network step sends the paired phone after updating the copies.
enum class PhoneSyncMessage {
    none,
    gamepadCustomization,  // the layout message with `ModelChange::messageDocument`
    gamepadProfiles,       // the setups message
};

// What a model operation does after it has worked out its new values: one record that the server runs
// through the one change sequence (release, publish, persist, text, network step, log, virtual-gamepad
// check, status), skipping the steps the record leaves empty.
struct ModelChange {
    enum class Store { lastLayout, profileStore, bindings };

    // Release every held input first, with this reason.
    std::optional<QString> releaseReason;
    // Sets the published fields (signals follow once all are set) and the active setup's per-setup
    // entries. Runs on the main thread.
    std::function<void()> publish;
    // In the order given; `bindings` writes the four binding records in their fixed order.
    std::vector<Store> persist;
    std::optional<QString> lastReceivedEvent;
    RealtimeModelCopies realtime;
    // A per-button edit: the network step first lets go of what this button holds.
    std::optional<GameButton> releaseEditedButton;
    // The caller returns only once the network step has run (the per-button edits).
    bool waitForNetworkStep = false;
    PhoneSyncMessage message = PhoneSyncMessage::none;
    std::optional<GamepadCustomization> messageDocument;
    std::optional<QString> logEvent;
    // Reason for the virtual-gamepad need check; none skips the check.
    std::optional<QString> virtualGamepadReason;
};

}  // namespace tavelo

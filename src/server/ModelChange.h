#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "protocol/GameButton.h"
#include "server/input/MacModelState.h"

namespace tavelo {

// What the network step sends the paired phone after it has taken the new state.
enum class PhoneSyncMessage {
    none,
    gamepadCustomization,  // the layout message with the new state's document
    gamepadProfiles,       // the setups message
    // The setups message, then the layout message: the setups changed the active layout, and the phone
    // shows a new layout only from a layout message.
    gamepadProfilesAndCustomization,
};

// What a model operation works out from the current state and its request: the next state and the side
// effects. The server runs it through the one change sequence (release, publish, persist, text, network
// step, log, virtual-gamepad check, status), skipping the steps the record leaves empty.
struct ModelChange {
    enum class Store { lastLayout, profileStore, bindings };

    explicit ModelChange(MacModelState nextState) : next(std::move(nextState)) {}

    MacModelState next;
    // The published fields in the order the operation sets them; a field that differs from the current
    // state without being listed follows them, in the order of `allMacModelFields`. Only fields that differ
    // are published.
    std::vector<MacModelField> publishOrder;
    // Release every held input first, with this reason.
    std::optional<QString> releaseReason;
    // In the order given; `bindings` writes the four binding records in their fixed order.
    std::vector<Store> persist;
    std::optional<QString> lastReceivedEvent;
    // A per-button edit: the network step first lets go of what this button holds.
    std::optional<GameButton> releaseEditedButton;
    // The caller returns only once the network step has run (the per-button edits).
    bool waitForNetworkStep = false;
    PhoneSyncMessage message = PhoneSyncMessage::none;
    std::optional<QString> logEvent;
    // Reason for the virtual-gamepad need check; none skips the check.
    std::optional<QString> virtualGamepadReason;
};

}  // namespace tavelo

#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/coding/Clock.h"
#include "server/ModelChange.h"
#include "server/input/MacModelState.h"

namespace tavelo {

// The state another process hands over, as plain functions of the current state: the state a
// profile-store notification carries, or the records it left in the user defaults. Each returns the change
// the server runs through its change sequence. `source` ("cli") names the sender in the texts.
class MacExternalProfileUpdates {
public:
    // Data items of a notification larger than this are never decoded; they count as absent.
    static constexpr qsizetype maxItemBytes = 32 * 1024 * 1024;

    explicit MacExternalProfileUpdates(const Clock& clock) : m_clock(clock) {}

    // The state the notification carries; none when it carries none that can be read whole.
    std::optional<ModelChange> applyNotification(const MacModelState& state, const QVariantMap& userInfo,
                                                 const QString& source) const;
    // The records as just read from the user defaults: the setups and the per-setup tables.
    ModelChange applyStoredRecords(const MacModelState& state,
                                   const GamepadConfigurationProfilePersistence::LoadedState& stored,
                                   ProfileKeyBindingTables profileKeyBindings,
                                   ProfileOutputBindingTables profileOutputBindings,
                                   const QString& source) const;

private:
    const Clock& m_clock;
};

}  // namespace tavelo

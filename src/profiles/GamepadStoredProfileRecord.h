#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <QUuid>
#include <optional>
#include <vector>

#include "platform/UserDefaults.h"
#include "profiles/GamepadConfigurationProfile.h"
#include "protocol/coding/Result.h"

namespace tavelo {

// The record the setups are stored in: its decoding, checks and encoding. It knows nothing of where the
// record is kept.
class GamepadStoredProfileRecord {
public:
    // The stored record: "profiles" required, the two identifiers optional.
    struct StoredState {
        std::vector<GamepadConfigurationProfile> profiles;
        std::optional<QUuid> activeProfileID;
        std::optional<QUuid> defaultProfileID;
    };

    // A stored record read setup by setup: `skipped` names each setup that could not be read and why.
    struct StoredStateReading {
        StoredState state;
        QStringList skipped;
    };

    using DecodedState = UserDefaults::Decoded<StoredState>;

    // A setup's identifier and name as the setups list shows them.
    struct SetupName {
        QUuid id;
        QString name;
        friend bool operator==(const SetupName&, const SetupName&) = default;
    };
    // What a start shows before the rest of a record is decoded: the setup a restart makes active, decoded,
    // and every setup's identifier and name in their order.
    struct StartReading {
        GamepadConfigurationProfile start;
        std::vector<SetupName> names;
    };

    // Reads a stored record setup by setup. Fails only when the record itself is unreadable (not JSON, not
    // an object, "profiles" missing or not a list). An identifier of the wrong kind reads as absent.
    static Result<StoredStateReading> readStoredState(QByteArrayView data);
    static Result<QByteArray> encodeStoredState(const StoredState& state);

    // The record as far as it can be read, for the user defaults: with the problem that sets the record
    // aside when it was not read in full, and what the user is told is kept.
    static DecodedState decodedStoredState(const QByteArray& data);

    // The start of a record that names its active setup and makes it the default one too, whose setups have
    // unique identifiers and normalised names, and whose active setup decodes. None for any other record: a
    // start then decodes it whole, since its rules would change it. The other setups are not decoded, so
    // whether they can all be read is left to the whole decoding.
    static std::optional<StartReading> readStartSetup(QByteArrayView data);

    // The setup a restart makes active in a stored record: none without a readable setup.
    static std::optional<QUuid> activeAtRestart(const std::optional<StoredState>& stored);
    // The same read straight from the record's text without decoding its setups: the active identifier,
    // else the first setup's; none when neither can be read.
    static std::optional<QUuid> activeAtRestartInText(const QByteArray& data);
};

}  // namespace tavelo

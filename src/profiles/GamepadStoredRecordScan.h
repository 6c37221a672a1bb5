#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace tavelo {

// A stored setups record read as text, without building its document: each setup's identifier and name
// and where its text stands, and the record's two identifiers. A start reads the names the first frame
// shows this way; what the record holds beyond them is left to its whole decoding.
struct GamepadStoredRecordScan {
    struct Setup {
        // The values of the setup's own "id" and "name" keys when they are strings; none otherwise.
        std::optional<QString> id;
        std::optional<QString> name;
        // The setup's object, as it stands in the record.
        QByteArrayView text;
    };
    std::vector<Setup> setups;
    // The values of the two keys when they are strings; none otherwise.
    std::optional<QString> activeProfileID;
    std::optional<QString> defaultProfileID;

    // None when the text is not a JSON object whose "profiles" is a list of objects (as far as a scan
    // tells: a value it skips is checked for its brackets and strings alone).
    static std::optional<GamepadStoredRecordScan> scan(QByteArrayView text);
};

}  // namespace tavelo

#pragma once

#include <QString>

namespace tavelo {

// What a stored value is to the user, for the sentence that says it could not be read.
struct SettingDescription {
    // "Your setups"; starts the sentence.
    QString subject;
    // Whether the subject takes "They were" rather than "It was".
    bool plural = false;
    // What the program goes on with: "the starter setups are loaded".
    QString fallback;

    // For a key no store described.
    static SettingDescription generic(const QString& key);
};

// A stored value that could not be read, as the user is told once: on the terminal, in the debug log and
// in the settings page's diagnostics.
struct UnreadableSettingNotice {
    QString key;
    // Where the unreadable file was moved; empty when it could not be moved, and then nothing is written to
    // the key for the rest of the run.
    QString keptFile;
    // Why it could not be read, or kept.
    QString problem;
    // "Your setups could not be read. They were kept in <file>; the starter setups are loaded."
    QString text;

    static UnreadableSettingNotice make(const QString& key, const SettingDescription& description,
                                        const QString& keptFile, const QString& problem);
    friend bool operator==(const UnreadableSettingNotice&, const UnreadableSettingNotice&) = default;
};

}  // namespace tavelo

/*
 * Words the message about a stored value that could not be read, by whether its file was kept
 * aside, and returns it with the facts behind it.
 */
#include "platform/UnreadableSettingNotice.h"

namespace tavelo {

SettingDescription SettingDescription::generic(const QString& key) {
    return {QStringLiteral("The setting \u201C%1\u201D").arg(key), false,
            QStringLiteral("its default is used")};
}

UnreadableSettingNotice UnreadableSettingNotice::make(const QString& key,
                                                      const SettingDescription& description,
                                                      const QString& keptFile, const QString& problem) {
    QString text;
    if (!keptFile.isEmpty()) {
        // All arguments go in at once, so a "%1" inside a key or file name is not taken for a
        // placeholder.
        text = QStringLiteral("%1 could not be read. %2 kept in %3; %4.")
                   .arg(description.subject,
                        description.plural ? QStringLiteral("They were") : QStringLiteral("It was"), keptFile,
                        description.fallback);
    } else {
        text = QStringLiteral(
                   "%1 could not be read and could not be kept aside (%2); %3, and nothing is "
                   "stored over %4 until the helper starts again.")
                   .arg(description.subject, problem, description.fallback,
                        description.plural ? QStringLiteral("them") : QStringLiteral("it"));
    }
    // The problem is also returned on its own, since the sentence for a kept file leaves it out.
    return {key, keptFile, problem, text};
}

}  // namespace tavelo

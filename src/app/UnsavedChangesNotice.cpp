/*
 * Formats unsaved edits as plain strings; text() builds on lines(), so a change to one entry's
 * wording reaches both.
 */
#include "app/UnsavedChangesNotice.h"

namespace tavelo {

QStringList UnsavedChangesNotice::lines(const std::vector<UnsavedChange>& changes) {
    QStringList lines;
    for (const UnsavedChange& change : changes)
        lines.append(change.change + QStringLiteral(" (") + change.reason + u')');
    return lines;
}

QString UnsavedChangesNotice::text(const std::vector<UnsavedChange>& changes) {
    if (changes.empty())
        return {};
    QString text = heading();
    // The break comes before each entry, so the result ends without a newline.
    for (const QString& line : lines(changes))
        text += QStringLiteral("\n  ") + line;
    return text;
}

}  // namespace tavelo

#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "server/UnsavedChange.h"

namespace tavelo {

// What quitting tells about edits whose writes still fail: the window's message and the terminal's lines
// use the same words.
class UnsavedChangesNotice {
public:
    static QString title() { return QStringLiteral("Changes Not Saved"); }
    static QString heading() {
        return QStringLiteral("These changes could not be saved and are lost when Tavelo quits:");
    }
    // One per change: the change, then the reason in brackets.
    static QStringList lines(const std::vector<UnsavedChange>& changes);
    // The heading and the lines below it, as the terminal prints them; empty without changes.
    static QString text(const std::vector<UnsavedChange>& changes);
};

}  // namespace tavelo

#pragma once

#include <QString>

namespace tavelo {

class MacKeyBindingRecorderField;

// The shortcut recorder to an assistive tool: a button named "Shortcut for <button>" whose value is the
// shortcut it shows ("⌘K", "Unmapped", "Press shortcut…"), read as its text, with its help text as the
// description; its press action records as a click does.
void useKeyBindingRecorderFieldAccessibleInterface();

// Tells a listening tool that the shown shortcut went from `before` to the field's text now.
void announceKeyBindingRecorderFieldText(MacKeyBindingRecorderField& field, const QString& before);

}  // namespace tavelo

#pragma once

namespace tavelo {

class GamepadSetupRow;

// A setup row to an assistive tool: a list item named "<setup> keypad setup" with the selection hint, the
// titles of its badges as its value ("Default, Active"), selected while it is the edited setup, checked
// while it is in the multi-selection, expanded or collapsed with its details; its press action chooses it.
void useSetupRowAccessibleInterface();

// Tells a listening tool that the row's name, state or badges may have changed.
void announceSetupRowChange(GamepadSetupRow& row);

}  // namespace tavelo

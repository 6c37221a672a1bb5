#pragma once

#include <QString>
#include <optional>

namespace tavelo {

class GamepadSetupRow;

// A setup row to an assistive tool: a list item named "<setup> keypad setup" with the selection hint, the
// titles of its badges as its value ("Default, Active"), selected while it is the edited setup, checked
// while it is in the multi-selection, expanded or collapsed with its details; its press action chooses it.
void useSetupRowAccessibleInterface();

// What a row last told a listening tool of itself.
struct GamepadSetupRowAnnounced {
    QString name;
    bool selected = false;
    bool checked = false;
    bool expanded = false;
};

// Tells a listening tool what changed in the row since `told`, an event a change (its name, its selected,
// checked and expanded states), and notes it in `told`. A row seen for the first time, or one off screen,
// tells nothing: a tool reads it as it finds it.
void announceSetupRowChange(GamepadSetupRow& row, std::optional<GamepadSetupRowAnnounced>& told);

}  // namespace tavelo

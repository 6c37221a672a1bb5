/*
 * Declares a form that holds child widgets and the id of the element being edited, but none of the
 * settings. The owner names an element with `setElementID`, and reads and writes then go to the
 * editor under that id.
 */
#pragma once

#include <QUuid>
#include <QWidget>

#include "editor/views/GamepadMetricBinding.h"
#include "model/GamepadTrackpadSettings.h"

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GamepadOutputLabelField;
class GamepadSliderRow;
class GeistCheckboxToggle;

// How a trackpad drives the pointer: cursor and scroll speed and the three gesture switches.
class GamepadTrackpadOutputEditor : public QWidget {
    Q_OBJECT

public:
    GamepadTrackpadOutputEditor(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                QWidget* parent = nullptr);

    void setElementID(const QUuid& id);
    // Nothing here listens to the editor for changes, so the owner calls this after a change made
    // elsewhere.
    void refresh();

    GamepadOutputLabelField* labelField() const { return m_label; }
    GamepadSliderRow* cursorRow() const { return m_cursor; }
    GamepadSliderRow* scrollRow() const { return m_scroll; }
    GeistCheckboxToggle* tapToClickToggle() const { return m_tapToClick; }
    GeistCheckboxToggle* twoFingerScrollToggle() const { return m_twoFingerScroll; }
    GeistCheckboxToggle* naturalScrollingToggle() const { return m_naturalScrolling; }

private:
    // `block` must already have a layout; the new toggle is added to it.
    GeistCheckboxToggle* addGestureToggle(ColorSchemeSource& schemes, QWidget* block, const QString& title,
                                          bool GamepadTrackpadSettings::*field);
    // One speed of the control's resolved settings, written through the settings update.
    GamepadMetricBinding settingBinding(double GamepadTrackpadSettings::*field);

    // Held by reference, so the editor must outlive any use of this widget.
    GamepadCustomizationEditor& m_editor;
    // Null until `setElementID`. It stays declared before the slider rows, whose bindings read it.
    QUuid m_id;
    GamepadOutputLabelField* m_label;
    GamepadSliderRow* m_cursor;
    GamepadSliderRow* m_scroll;
    // The toggles start as null because the constructor's body makes them, once their block
    // exists.
    GeistCheckboxToggle* m_tapToClick = nullptr;
    GeistCheckboxToggle* m_twoFingerScroll = nullptr;
    GeistCheckboxToggle* m_naturalScrolling = nullptr;
};

}  // namespace tavelo

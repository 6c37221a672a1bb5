/*
 * Gives the Layers tests one fixed keypad and a table of changes to try on it.
 * withCustomControls() builds the document, LayersFixture opens an editor on it, and
 * addShownLayerChangeRows() turns the table into test rows whose index leads back to the change to
 * apply. The table reaches custom controls by position, so it fits only a document that holds the
 * shape at 0, the joystick at 1 and the trigger at 2.
 */
#pragma once

#include <QTest>
#include <QUuid>
#include <functional>
#include <vector>

#include "editor/EditorTestSupport.h"

namespace tavelo::test {

// The Layers tests' keypad: the ten built-in controls, then a shape with a blank label, a joystick and a
// trigger, both without settings.
inline const QUuid kShape = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000001"));
inline const QUuid kStick = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000002"));
inline const QUuid kTrigger = QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-000000000003"));

// Each back() means the control added just before it, so a label or settings line has to stay
// directly after its own add call.
inline GamepadCustomization withCustomControls(GamepadCustomization document) {
    document.addCustomButton(kShape);
    document.customButtons.back().label = QStringLiteral("   ");
    document.addJoystick(kStick);
    document.customButtons.back().joystickOutputSettings.reset();
    document.addTrigger(kTrigger);
    document.customButtons.back().triggerSettings.reset();
    return document.normalized();
}

// An editor on that keypad, its host having recorded a shortcut for the attack button.
struct LayersFixture : EditorFixture {
    LayersFixture() : EditorFixture({setup(QStringLiteral("A"), withCustomControls(builtInKeypad()))}) {
        // Written straight into the host's map after the base has built the editor, so nothing
        // notifies the editor; the text is found when defaultLabel() is next asked. It must differ
        // from the "Tab" of the table's shortcut entry, or that entry would change nothing.
        host.recordedShortcuts[GameButton::attack] = QStringLiteral("Space");
    }
};

// A change the Layers rows show, to the document or to the host's recorded shortcuts.
struct ShownLayerChange {
    const char* name;
    // Edits only the document and host passed in and publishes nothing, so the caller still has to
    // hand the changed document to the editor.
    std::function<void(GamepadCustomization&, MemoryEditorHost&)> apply;
};

// Works on a copy of the button's layout and stores it through setLayout(), so the change takes
// effect only once the callback has returned.
inline void setBuiltInLayout(GamepadCustomization& document, GameButton button,
                             const std::function<void(GamepadButtonCustomization&)>& change) {
    GamepadButtonCustomization layout = document.layout(button);
    change(layout);
    document.setLayout(layout, button);
}

inline const std::vector<ShownLayerChange>& shownLayerChanges() {
    using D = GamepadCustomization;
    using H = MemoryEditorHost;
    static const std::vector<ShownLayerChange> table{
        {"a custom control renamed", [](D& d, H&) { d.customButtons[0].label = QStringLiteral("Fire"); }},
        {"a built-in button labelled",
         [](D& d, H&) { d.setLabelOverride(QStringLiteral("Go"), GameButton::jump); }},
        {"another shortcut recorded",
         [](D&, H& h) { h.recordedShortcuts[GameButton::attack] = QStringLiteral("Tab"); }},
        {"a built-in control hidden",
         [](D& d, H&) { setBuiltInLayout(d, GameButton::pause, [](auto& l) { l.isHidden = true; }); }},
        {"a built-in control locked",
         [](D& d, H&) { setBuiltInLayout(d, GameButton::map, [](auto& l) { l.isLocationLocked = true; }); }},
        {"a custom control hidden", [](D& d, H&) { d.customButtons[1].layout.isHidden = true; }},
        {"a layer brought forward",
         [](D& d, H&) { d.bringLayerForward(GamepadControlIdentity::custom(kShape)); }},
        {"a joystick added", [](D& d, H&) { d.addJoystick(QUuid::createUuid()); }},
        {"a custom control deleted", [](D& d, H&) { d.removeCustomControl(kTrigger); }},
        {"a custom control on another slot",
         [](D& d, H&) { d.customButtons[0].mappedButton = GameButton::custom5; }},
        {"a trigger turned left",
         [](D& d, H&) {
             // The fixture's trigger starts without settings, so this goes from none to left.
             d.customButtons[2].triggerSettings = GamepadTriggerSettings{VirtualGamepadTrigger::left};
         }},
        {"every built-in control hidden",
         [](D& d, H&) {
             for (const GameButton button : D::builtInButtons())
                 setBuiltInLayout(d, button, [](auto& l) { l.isHidden = true; });
         }},
    };
    return table;
}

// One test row a change, with its index in shownLayerChanges().
inline void addShownLayerChangeRows() {
    QTest::addColumn<int>("row");
    // The row carries an int because QTest can pass that between functions without a metatype
    // declaration for ShownLayerChange.
    for (std::size_t i = 0; i < shownLayerChanges().size(); ++i)
        QTest::newRow(shownLayerChanges()[i].name) << int(i);
}

}  // namespace tavelo::test

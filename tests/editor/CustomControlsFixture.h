#pragma once

#include "EditorTestSupport.h"
#include "editor/GamepadControlLookups.h"

namespace tavelo::test {

// An editor on the built-in keypad with one custom control of each kind (a shape on custom2, a joystick,
// a trigger and a trackpad), stored as older documents store them: without settings and mapping.
struct CustomControlsFixture {
    QUuid shape = QUuid::createUuid();
    QUuid joystick = QUuid::createUuid();
    QUuid trigger = QUuid::createUuid();
    QUuid trackpad = QUuid::createUuid();
    std::unique_ptr<EditorFixture> f;

    CustomControlsFixture() {
        GamepadCustomization document = builtInKeypad();
        document.addCustomButton(shape, GameButton::custom2);
        document.addJoystick(joystick);
        document.addTrigger(trigger);
        document.addTrackpad(trackpad);
        for (GamepadCustomButton& control : document.customButtons) {
            control.joystickMapping.reset();
            control.joystickOutputSettings.reset();
            control.triggerSettings.reset();
            control.trackpadSettings.reset();
        }
        f = std::make_unique<EditorFixture>(std::vector{setup(QStringLiteral("A"), document)});
    }
    GamepadCustomizationEditor& editor() { return *f->editor; }
    // The control as the host stores it; the test fails on a missing one.
    GamepadCustomButton stored(const QUuid& id) const { return customButton(f->host.document, id).value(); }
    int steps() const { return f->undo.stack().count(); }
    QString undoName() const { return f->undo.stack().undoText(); }
};

}  // namespace tavelo::test

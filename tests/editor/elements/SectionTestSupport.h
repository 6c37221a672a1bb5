#pragma once

#include <QApplication>
#include <QTest>

#include "design/ColorSchemeSource.h"
#include "editor/ElementTestSupport.h"

namespace tavelo::test {

// One inspector section on screen, active, over a real editor and its undo history.
template <class Section>
struct SectionFixture {
    ElementFixture f;
    ManualColorSchemeSource schemes;
    Section section{*f.editor, schemes};

    SectionFixture(const GamepadCustomization& document, const std::vector<GamepadControlIdentity>& selected,
                   int width = 320)
        : f(document, selected) {
        section.resize(width, section.sizeHint().height());
        section.show();
        QApplication::setActiveWindow(&section);
        (void)QTest::qWaitForWindowActive(&section);
    }

    // Focus leaves whatever field has it, as a click elsewhere does.
    void moveFocusAway() {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
    }
};

// A keypad of the built-in buttons and one control of each custom kind: a shape (elementID(1)), a left
// trigger (2), a joystick (3) and a trackpad (4).
inline GamepadCustomization everyKindKeypad() {
    GamepadCustomization document = GamepadCustomization().normalized();
    document.addCustomButton(elementID(1));
    document.addTrigger(elementID(2), VirtualGamepadTrigger::left);
    document.addJoystick(elementID(3));
    document.addTrackpad(elementID(4));
    return document.normalized();
}

}  // namespace tavelo::test

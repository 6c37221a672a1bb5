#pragma once

#include <QSizeF>
#include <QUuid>
#include <vector>

#include "editor/EditorTestSupport.h"

namespace tavelo::test {

// The landscape canvas the element tests place controls on, in points.
inline const QSizeF kElementCanvas{874, 402};

inline QUuid elementID(int n) {
    return QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

inline GamepadControlIdentity customIdentity(int n) {
    return GamepadControlIdentity::custom(elementID(n));
}

// A keypad with every built-in button hidden and one small custom shape per centre (canvas points on
// kElementCanvas), with ids elementID(1), elementID(2), ...
inline GamepadCustomization smallShapesAt(const std::vector<QPointF>& centers, double scale = 0.3) {
    GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
    int n = 0;
    for (const QPointF& center : centers) {
        document.addCustomButton(elementID(++n));
        GamepadButtonCustomization& layout = document.customButtons.back().layout;
        layout.centerX = center.x() / kElementCanvas.width();
        layout.centerY = center.y() / kElementCanvas.height();
        layout.widthScale = layout.heightScale = scale;
    }
    return document.normalized();
}

// An editor on one setup holding `document`, its canvas kElementCanvas and `selected` the active
// selection (the first is the primary).
struct ElementFixture : EditorFixture {
    explicit ElementFixture(const GamepadCustomization& document,
                            const std::vector<GamepadControlIdentity>& selected = {})
        : EditorFixture({setup(QStringLiteral("A"), document)}) {
        editor->updateCanvasLayoutSize(kElementCanvas.width(), kElementCanvas.height());
        if (!selected.empty()) {
            editor->setControlSelection(GamepadControlSelection{
                selected.front(), GamepadControlIdentitySet(selected.begin(), selected.end()), true});
        }
        undo.stack().clear();
    }

    int steps() const { return undo.stack().count(); }
    QString lastStepName() const { return undo.stack().undoText(); }
    const GamepadCustomButton& custom(int n) const {
        for (const GamepadCustomButton& control : editor->customization().customButtons) {
            if (control.id == elementID(n))
                return control;
        }
        qFatal("no custom control %d", n);
    }
};

}  // namespace tavelo::test

#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QUndoStack>

#include "design/ColorSchemeSource.h"
#include "designer/views/GamepadDesignerCanvas.h"
#include "editor/EditorTestSupport.h"
#include "editor/canvas/GamepadCanvasColumn.h"

namespace tavelo::test {

// On the default frame (874 × 402 canvas points in landscape) a custom control at scale 1 is 96.48 points
// square. Built-in controls are hidden so only the controls placed here are on the canvas.
struct PlacedControl {
    QUuid id;
    QPointF center;  // canvas points
    double widthScale = 1;
    double heightScale = 1;
    double rotationDegrees = 0;
};

inline const QSizeF kDefaultCanvas(874, 402);

inline GamepadCustomization placedKeypad(std::initializer_list<PlacedControl> controls) {
    GamepadCustomization d = GamepadCustomization::makeDefaultKeypad();
    for (const PlacedControl& p : controls) {
        d.addCustomButton(p.id);
        GamepadButtonCustomization& layout = d.customButtons.back().layout;
        layout.centerX = p.center.x() / kDefaultCanvas.width();
        layout.centerY = p.center.y() / kDefaultCanvas.height();
        layout.widthScale = p.widthScale;
        layout.heightScale = p.heightScale;
        layout.rotationDegrees = p.rotationDegrees;
    }
    return d.normalized();
}

// A copy: the canvas replaces its scene at every change.
inline GamepadResolvedControl sceneControl(const GamepadDesignerCanvas& canvas, const QUuid& id) {
    for (const GamepadResolvedControl& c : canvas.scene().controls) {
        if (c.id == GamepadControlIdentity::custom(id))
            return c;
    }
    qFatal("control not on the canvas");
}

// A canvas point in the canvas widget's view points.
inline QPointF viewPoint(const GamepadDesignerCanvas& canvas, QPointF canvasPoint) {
    return canvasPoint * canvas.scene().displayScale;
}

inline void sendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(&widget, &event);
}

inline void click(QWidget& widget, QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    sendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
}

// Press, four moves along the way, release: one gesture as a pointer makes it.
inline void drag(QWidget& widget, QPointF from, QPointF to,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton, modifiers);
    for (int step = 1; step <= 4; ++step)
        sendMouse(widget, QEvent::MouseMove, from + (to - from) * step / 4, Qt::LeftButton, modifiers);
    sendMouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton, modifiers);
}

// The editor on a memory host with the canvas column around it, laid out at `size`.
struct CanvasFixture {
    EditorFixture editor;
    ManualColorSchemeSource schemes;
    GamepadCanvasColumn column;

    explicit CanvasFixture(const GamepadCustomization& document, QSize size = QSize(1000, 560))
        : editor({setup(QStringLiteral("A"), document)}), column(*editor.editor, schemes) {
        column.resize(size);
        column.show();
    }

    GamepadDesignerCanvas& canvas() { return *column.canvas(); }
    QUndoStack& undo() { return editor.undo.stack(); }
    const GamepadCustomization& document() const { return editor.host.document; }
};

}  // namespace tavelo::test

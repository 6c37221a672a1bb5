#pragma once

#include <QCursor>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "designer/GamepadLayoutDesigner.h"
#include "designer/views/GamepadDesignerCanvasAccessibility.h"
#include "designer/views/GamepadDesignerCanvasPainter.h"
#include "designer/views/GamepadDesignerCanvasScene.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"

namespace tavelo {

class GeistFocusRing;

// The keypad canvas the user lays controls out on: a thin widget over GamepadLayoutDesigner. Pointer,
// hover and modifier-key events go to the designer; every change of the document, the selection and the
// tool goes through the designer's port. The widget is as large as the canvas in view points; the column
// around it sets the port's display scale and calls refresh().
//
// It keeps the scene it last painted and, on each change, repaints only the controls and overlays that
// differ; a change of the canvas size, the scale, the scheme, the layer order or anything of the document
// beyond the controls' layouts repaints it whole. Main thread.
//
// From the keyboard: Tab reaches the canvas, and Tab and Shift+Tab then walk its controls in drawing
// order, each one selected as it is reached, before the focus leaves the canvas; the arrows move the
// selection (the editor's nudge). With a shape tool chosen, Return, Enter or Space draws its default shape
// at the selection or the canvas's centre, as a click with the tool does. Escape clears the selection (the
// editor's key). While the focus came by keyboard, the canvas shows the focus ring.
class GamepadDesignerCanvas final : public QWidget {
    Q_OBJECT

public:
    explicit GamepadDesignerCanvas(GamepadLayoutDesignerPort& port, QWidget* parent = nullptr);
    ~GamepadDesignerCanvas() override;

    GamepadLayoutDesigner& designer() { return m_designer; }
    const GamepadDesignerCanvasScene& scene() const { return m_scene; }
    // The canvas's painter, with its face images.
    const GamepadDesignerCanvasPainter& painter() const { return m_painter; }
    // The elements an assistive tool reads on the canvas; none once the canvas is being destroyed.
    GamepadDesignerCanvasAccessibility* accessibility() { return m_accessibility.get(); }

    // Selects `control` alone, as a click on it does (an assistive tool's press).
    void selectControl(const GamepadControlIdentity& control);
    // Turns `control` to `degrees` as one finished gesture (an assistive tool's value for the rotation
    // control).
    void rotateControl(const GamepadControlIdentity& control, double degrees);
    // Grows `control` out from `corner` by `points` (shrinks it for a negative number), or rounds its
    // corners by `points` more, each as one finished drag of that handle (an assistive tool's Increase and
    // Decrease on the handle).
    void resizeControl(const GamepadControlIdentity& control, GamepadResizeHandleCorner corner,
                       double points);
    void roundControl(const GamepadControlIdentity& control, double points);
    // Grows the selection of several controls out from `corner` of its frame by `points` (shrinks it for a
    // negative number), as one finished drag of that group handle.
    void resizeSelection(GamepadResizeHandleCorner corner, double points);

    // The scheme the keypad is edited in (the canvas draws the keypad and its overlays in it).
    void setEditingScheme(ColorScheme scheme);
    // Takes in the port's present state: call whenever the document, the selection, the tool, the canvas
    // size or the display scale may have changed.
    void refresh();

    // The Alt (Option) and Shift keys as the application sees them: holding one alone changes the gestures
    // without waiting for a pointer event (Alt measures the selection, Shift adds to it on a press and
    // turns in 15-degree steps).
    void setModifierKeys(bool alt, bool shift);

    // What the last change asked to repaint (view points); the whole canvas after a full change.
    const QRegion& lastRepaintRegion() const { return m_lastRepaintRegion; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The control as the canvas shows it now, if it is on the canvas.
    std::optional<GamepadResolvedControl> shownControl(const GamepadControlIdentity& control) const;
    // Runs one event's work on the designer, then takes in the resulting state once.
    template <class Work>
    void handle(Work&& work);
    void updateModifiers(Qt::KeyboardModifiers modifiers);
    void updateCursor(QPointF location);
    QRegion changedRegion(const GamepadDesignerCanvasScene& before,
                          const GamepadDesignerCanvasScene& after) const;

    GamepadLayoutDesignerPort& m_port;
    GamepadImageFillCache m_images;
    GamepadFillPainter m_fills{m_images};
    GamepadDesignerCanvasPainter m_painter{m_fills};
    GamepadLayoutDesigner m_designer;
    ColorScheme m_scheme = ColorScheme::light;
    GamepadDesignerCanvasScene m_scene;
    QRegion m_lastRepaintRegion;
    std::optional<QCursor> m_rotationCursor;
    bool m_isHandlingEvent = false;
    bool m_isPointerDown = false;
    GeistFocusRing* m_focusRing;
    // Goes first when the canvas is destroyed: the widget's own teardown may still ask for its interface.
    std::unique_ptr<GamepadDesignerCanvasAccessibility> m_accessibility =
        std::make_unique<GamepadDesignerCanvasAccessibility>(*this);
};

}  // namespace tavelo

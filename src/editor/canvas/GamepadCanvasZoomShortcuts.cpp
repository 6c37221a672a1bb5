/*
 * Binds zoom keys on the column to fixed steps about its middle.
 */
#include "editor/canvas/GamepadCanvasZoomShortcuts.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "editor/canvas/GamepadCanvasZoom.h"

namespace tavelo {

namespace {

// Zooming out uses the inverse, 0.8, so one step each way cancels out.
constexpr double kKeyZoomFactor = 1.25;

}  // namespace

void addCanvasZoomShortcuts(QWidget* column, GamepadCanvasZoom& zoom) {
    const auto add = [column, &zoom](const QKeySequence& keys, double factor) {
        // The column owns the shortcut, which keeps a reference to `zoom`, so `zoom` must outlive
        // it.
        auto* shortcut = new QShortcut(keys, column, [&zoom, factor] { zoom.zoomByAboutMiddle(factor); });
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    };
    add(QKeySequence::ZoomIn, kKeyZoomFactor);
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), kKeyZoomFactor);
    add(QKeySequence::ZoomOut, 1 / kKeyZoomFactor);
}

}  // namespace tavelo

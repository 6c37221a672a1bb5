#pragma once

class QWidget;

namespace tavelo {

class GamepadCanvasZoom;

// Ctrl+plus (also Ctrl+=, where plus needs Shift) and Ctrl+minus zoom about the middle of the column while
// the keyboard is anywhere in `column`. The tool keys (V, R, O) are the editor's keyboard commands: they work
// anywhere on the page.
void addCanvasZoomShortcuts(QWidget* column, GamepadCanvasZoom& zoom);

}  // namespace tavelo

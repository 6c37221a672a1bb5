#pragma once

#include <QWidget>

#include "designer/GamepadCanvasColumnLayout.h"
#include "editor/GamepadCanvasCommands.h"
#include "editor/GamepadEditorDesignerPort.h"

class QScrollArea;

namespace tavelo {

class GamepadCanvasToolbar;
class GamepadCustomizationEditor;
class GamepadDesignerCanvas;
class GamepadEditingAppearanceBadge;

// The keypad editor's middle column: the designer canvas fitted into the column and multiplied by the
// stored zoom, in a scroll area that scrolls once the zoomed canvas is larger than the column, with the
// floating toolbar at the bottom and the appearance badge in the top-trailing corner. A click beside the
// canvas ends the multi-selection. Ctrl+wheel, Ctrl+plus and Ctrl+minus zoom about the pointer (or the
// middle), as a pinch does where the system delivers one.
//
// Takes the editor in its constructor and follows its change signals: the Keypad page hosts it with one
// call. Built once; every change refreshes it. Main thread.
class GamepadCanvasColumn final : public QWidget {
    Q_OBJECT

public:
    explicit GamepadCanvasColumn(GamepadCustomizationEditor& editor, QWidget* parent = nullptr);
    ~GamepadCanvasColumn() override;

    GamepadDesignerCanvas* canvas() const { return m_canvas; }
    GamepadCanvasToolbar* toolbar() const { return m_toolbar; }
    GamepadEditingAppearanceBadge* appearanceBadge() const { return m_badge; }
    QScrollArea* scrollArea() const { return m_scroll; }
    GamepadCanvasCommands& commands() { return m_commands; }
    const GamepadCanvasColumnLayout& columnLayout() const { return m_layout; }

    // Zooms by `factor` keeping the canvas point under `viewportPoint` (view points in the scroll area)
    // where it is.
    void zoomBy(double factor, QPointF viewportPoint);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    void refresh();
    void placeChrome();

    GamepadCustomizationEditor& m_editor;
    GamepadEditorDesignerPort m_port;
    GamepadCanvasCommands m_commands;
    GamepadCanvasColumnLayout m_layout;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    GamepadDesignerCanvas* m_canvas = nullptr;
    GamepadCanvasToolbar* m_toolbar = nullptr;
    GamepadEditingAppearanceBadge* m_badge = nullptr;
    double m_pinchMagnification = 1;
};

}  // namespace tavelo

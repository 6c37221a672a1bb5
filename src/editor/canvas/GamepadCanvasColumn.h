#pragma once

#include <QWidget>
#include <memory>

#include "design/ColorScheme.h"
#include "designer/GamepadCanvasColumnLayout.h"
#include "editor/GamepadCanvasCommands.h"
#include "editor/GamepadEditorColorScheme.h"
#include "editor/GamepadEditorDesignerPort.h"

class QScrollArea;
class QVariantAnimation;

namespace tavelo {

class ColorSchemeSource;
class GamepadCanvasMotionStage;
class GamepadCanvasResizeMotion;
class GamepadCanvasToolbar;
class GamepadCanvasZoom;
class GamepadCustomizationEditor;
class GamepadDesignerCanvas;
class GamepadDeviceFrameMotionLayer;
class GamepadEditingAppearanceBadge;
class GamepadEditorDeviceFrameView;
class GamepadFrameLeanMotion;
class GamepadModifierKeyMonitor;

// The keypad editor's middle column: the designer canvas fitted into the column and multiplied by the
// stored zoom, with the phone's outline over it, in a scroll area that scrolls once the zoomed canvas is
// larger than the column, with the floating toolbar at the bottom and the appearance badge in the
// top-trailing corner. A click beside the canvas ends the multi-selection. Ctrl+wheel, Ctrl+plus and
// Ctrl+minus zoom about the pointer (or the middle), as a pinch does where the system delivers one. A new
// phone or orientation resizes the canvas with the editor's spring (a short ease-in-out with Reduce
// Motion); zoom changes are not animated. When the toolbar turns the canvas to the other orientation, the
// phone also leans toward it and springs back.
//
// Takes the editor in its constructor and follows its change signals: the Keypad page hosts it with one
// call. Built once; every change refreshes it. The column itself lays out and paints the card; the zoom
// (GamepadCanvasZoom, with its keys in GamepadCanvasZoomShortcuts), the two motions (GamepadFrameLeanMotion,
// GamepadCanvasResizeMotion) and the swap of the canvas for their motion layer (GamepadCanvasMotionStage)
// are parts of their own. Main thread.
class GamepadCanvasColumn final : public QWidget {
    Q_OBJECT

public:
    // `schemes` is the window's scheme, which the phone's outline is drawn in (the keypad itself is drawn
    // in the editing scheme).
    GamepadCanvasColumn(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                        QWidget* parent = nullptr);
    ~GamepadCanvasColumn() override;

    GamepadDesignerCanvas* canvas() const { return m_canvas; }
    GamepadEditorDeviceFrameView* deviceFrameView() const { return m_frameView; }
    // Follows Alt and Shift for the canvas, whichever widget has the keyboard.
    GamepadModifierKeyMonitor* modifierKeyMonitor() const { return m_modifiers; }
    // The lean after a change of orientation: its time runs over GamepadDeviceFrameMotion::durationSeconds
    // (the animation's value, in seconds); the layer shows the leaning picture meanwhile.
    QVariantAnimation* deviceFrameMotion() const;
    // The resize to a new phone or orientation: its value is the time in seconds since it began, over the
    // animation's duration (GamepadEditorAnimation::frameChange); the layer shows the picture meanwhile.
    QVariantAnimation* canvasResizeMotion() const;
    GamepadDeviceFrameMotionLayer* deviceFrameMotionLayer() const { return m_motionLayer; }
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

private:
    // The first reads the stored editing scheme; a refresh that has read it hands it in.
    void relayout();
    void relayout(GamepadEditorColorScheme editing);
    // Lays out the canvas of a new phone frame or orientation, moving the picture smoothly to its new
    // place and size while the column is on screen.
    void relayoutForNewFrame(GamepadEditorColorScheme editing);
    void refresh();
    // The keypad's scheme on the canvas for the stored choice `editing`.
    void showEditingScheme(GamepadEditorColorScheme editing);
    void placeChrome();

    GamepadCustomizationEditor& m_editor;
    GamepadEditorDesignerPort m_port;
    GamepadCanvasCommands m_commands;
    GamepadCanvasColumnLayout m_layout;
    QString m_laidOutFrameID;  // the frame m_layout was made for
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    GamepadDesignerCanvas* m_canvas = nullptr;
    GamepadEditorDeviceFrameView* m_frameView = nullptr;
    GamepadModifierKeyMonitor* m_modifiers = nullptr;
    GamepadDeviceFrameMotionLayer* m_motionLayer = nullptr;
    std::unique_ptr<GamepadCanvasMotionStage> m_stage;
    GamepadFrameLeanMotion* m_lean = nullptr;
    GamepadCanvasResizeMotion* m_resize = nullptr;
    GamepadCanvasZoom* m_zoom = nullptr;
    GamepadCanvasToolbar* m_toolbar = nullptr;
    GamepadEditingAppearanceBadge* m_badge = nullptr;
    ColorScheme m_cardScheme = ColorScheme::light;  // the scheme the card was last painted in
};

}  // namespace tavelo

#pragma once

#include "designer/GamepadLayoutDesignerPort.h"
#include "model/style/GamepadEditorDeviceFrame.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The layout designer's host on the keypad editor: reads the editor's document, selection and canvas tool,
// and writes them back through the editor's one write path. A designer write carries no undo name; the
// gesture's one named step comes from beginUndoableChange. Main thread only.
class GamepadEditorDesignerPort final : public GamepadLayoutDesignerPort {
public:
    explicit GamepadEditorDesignerPort(GamepadCustomizationEditor& editor) : m_editor(editor) {}

    const GamepadCustomization& customization() const override;
    void writeCustomization(const GamepadCustomization& document) override;
    GamepadDesignerSelection selection() const override;
    void setSelection(const GamepadDesignerSelection& selection) override;
    GamepadCanvasTool activeTool() const override;
    void setActiveTool(GamepadCanvasTool tool) override;
    void beginUndoableChange(const QString& name) override;
    void gestureDidEnd() override;
    // The current frame's canvas: the document's frame, or the default frame when its id names none.
    std::optional<QSizeF> layoutSize() const override;
    double displayScale() const override { return m_displayScale; }
    GamepadCustomization::LabelProvider defaultLabelProvider() const override;

    // The column works the scale out from the space it has and the zoom.
    void setDisplayScale(double scale) { m_displayScale = scale; }

private:
    GamepadCustomizationEditor& m_editor;
    double m_displayScale = 1;
};

// The frame the document's device canvas names, else the default frame.
GamepadEditorDeviceFrame currentDeviceFrame(const GamepadCustomization& document);

}  // namespace tavelo

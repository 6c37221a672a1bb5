#pragma once

#include <QSizeF>
#include <QString>
#include <optional>

#include "designer/GamepadCanvasTool.h"
#include "designer/GamepadDesignerSelection.h"
#include "model/GamepadCustomization.h"

namespace tavelo {

// Everything the layout designer needs of the keypad editor that hosts it. The editor model implements
// it; tests use a fake that records the writes and undo names.
//
// The designer only calls these on the main thread, from its gesture handlers. Per gesture it calls
// beginUndoableChange at most once, just before its first write that changes the document, and then
// writes the whole normalised document at every step that changes it.
class GamepadLayoutDesignerPort {
public:
    virtual ~GamepadLayoutDesignerPort() = default;

    // The bound keypad document, normalised (the editor's write path keeps it so). A gesture step whose
    // normalised result equals it writes nothing and records no undo step.
    virtual const GamepadCustomization& customization() const = 0;
    // Writes a normalised document through the editor's write path with no undo name of its own (the
    // gesture's step was recorded by beginUndoableChange) and no selection argument.
    virtual void writeCustomization(const GamepadCustomization& document) = 0;

    virtual GamepadDesignerSelection selection() const = 0;
    // Writes the primary control, the set and the active flag, in that order; records no undo step.
    virtual void setSelection(const GamepadDesignerSelection& selection) = 0;

    virtual GamepadCanvasTool activeTool() const = 0;
    virtual void setActiveTool(GamepadCanvasTool tool) = 0;

    // Records one undo step of the present document and selection under `name` ("Move Key", "Resize
    // Selection", "Add Shape", ...).
    virtual void beginUndoableChange(const QString& name) = 0;
    // The pointer was released: what the gesture's steps wrote may be made durable now.
    virtual void gestureDidEnd() {}

    // The canvas size in canvas points the editor asks for (the device frame's); none, or a side of 1 or
    // less, leaves the size to the view.
    virtual std::optional<QSizeF> layoutSize() const = 0;
    // View points per canvas point; the designer treats anything at or below 0.001 as 0.001.
    virtual double displayScale() const = 0;
    // The labels of built-in controls whose document names none; none leaves the keypad's own labels.
    virtual GamepadCustomization::LabelProvider defaultLabelProvider() const { return {}; }
};

}  // namespace tavelo

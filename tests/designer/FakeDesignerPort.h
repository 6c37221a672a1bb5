#pragma once

#include <QStringList>
#include <vector>

#include "designer/GamepadLayoutDesignerPort.h"

namespace tavelo::testing {

// Stands in for the keypad editor: holds the document, selection and tool, and records what the designer
// writes and which undo steps it begins, in the order it does so.
class FakeDesignerPort : public GamepadLayoutDesignerPort {
public:
    explicit FakeDesignerPort(GamepadCustomization document, QSizeF canvas, double scale = 1)
        : document(document.normalized()), canvas(canvas), scale(scale) {}

    const GamepadCustomization& customization() const override { return document; }
    void writeCustomization(const GamepadCustomization& written) override {
        document = written;
        writes.push_back(written);
        events << QStringLiteral("write");
    }
    GamepadDesignerSelection selection() const override { return current; }
    void setSelection(const GamepadDesignerSelection& selection) override { current = selection; }
    GamepadCanvasTool activeTool() const override { return tool; }
    void setActiveTool(GamepadCanvasTool next) override { tool = next; }
    void beginUndoableChange(const QString& name) override {
        undoNames << name;
        events << QStringLiteral("undo:") + name;
    }
    std::optional<QSizeF> layoutSize() const override { return canvas; }
    double displayScale() const override { return scale; }

    GamepadCustomization document;
    QSizeF canvas;
    double scale;
    GamepadDesignerSelection current;
    GamepadCanvasTool tool = GamepadCanvasTool::select;
    std::vector<GamepadCustomization> writes;
    QStringList undoNames;
    QStringList events;
};

}  // namespace tavelo::testing

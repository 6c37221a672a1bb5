#pragma once

#include <QAccessible>
#include <QWidget>
#include <map>
#include <optional>
#include <vector>

#include "designer/GamepadDesignerAccessibleElements.h"
#include "designer/views/GamepadDesignerCanvasScene.h"

class QAccessibleInterface;

namespace tavelo {

class GamepadDesignerCanvas;

// The canvas's side of the accessibility layer: the elements of the scene it shows, their accessible
// interfaces (children of the canvas widget's), and the events that tell an assistive tool what changed:
// elements that appear and go (handles come and go with the selection), controls that join or leave the
// selection, renamed, moved or turned elements. Interfaces are made when a tool first asks for them and
// removed when their element leaves the canvas or the canvas goes away. Main thread.
class GamepadDesignerCanvasAccessibility {
public:
    explicit GamepadDesignerCanvasAccessibility(GamepadDesignerCanvas& canvas);
    ~GamepadDesignerCanvasAccessibility();
    GamepadDesignerCanvasAccessibility(const GamepadDesignerCanvasAccessibility&) = delete;
    GamepadDesignerCanvasAccessibility& operator=(const GamepadDesignerCanvasAccessibility&) = delete;

    // Makes the canvas widget answer with its elements; idempotent. Call before the canvas is built.
    static void installFactory();

    // The canvas's elements, in reading order.
    const std::vector<GamepadDesignerAccessibleElement>& elements();
    const GamepadDesignerAccessibleElement* element(const GamepadDesignerAccessibleKey& key);
    // The interface of the element of `key`, made on first use; none when the element is gone.
    QAccessibleInterface* interfaceFor(const GamepadDesignerAccessibleKey& key);
    GamepadDesignerCanvas& canvas() { return m_canvas; }
    // The control that holds a screen reader's focus: the selection's primary control while the canvas
    // has the keyboard focus, so the focus is never told on two objects at once.
    std::optional<GamepadDesignerAccessibleKey> focusedControl() const;

    // The canvas took in a new scene in place of `previous`: works out the new elements and announces the
    // changes while an assistive tool listens, whether or not it has read the elements yet.
    void sceneChanged(const GamepadDesignerCanvasScene& previous);
    // The canvas took or lost the keyboard focus: a selected control takes it on, or gives it up, for a
    // screen reader.
    void canvasFocusChanged();

private:
    static std::vector<GamepadDesignerAccessibleElement> sceneElements(
        const GamepadDesignerCanvasScene& scene);
    void tellFocus(const GamepadDesignerAccessibleKey& key);
    void tellSelected(const GamepadDesignerAccessibleKey& key);
    void announce(const std::vector<GamepadDesignerAccessibleElement>& before);
    void forget(const GamepadDesignerAccessibleKey& key);

    GamepadDesignerCanvas& m_canvas;
    std::vector<GamepadDesignerAccessibleElement> m_elements;
    bool m_isStale = true;  // m_elements lags the scene; nobody asked since it changed
    std::map<GamepadDesignerAccessibleKey, QAccessible::Id> m_ids;
    // The control a screen reader was last told has the focus.
    std::optional<GamepadDesignerAccessibleKey> m_spokenFocus;
};

}  // namespace tavelo

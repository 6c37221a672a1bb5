#pragma once

#include "model/GamepadButtonShapeStyle.h"
#include "model/GamepadCornerRadii.h"
#include "model/style/GamepadControlIdentity.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The Corners and Effects fields: a control's shape, its corner radii (points) and its shadow strength.
// Radius writes store four corners or none (when all four are the shape's default) and never the single
// radius; a shape change clears both. Every write goes through the editor's write path under "Edit
// Keypad"; a custom identity no control has writes nothing. Main thread.
class GamepadElementCornerCommands {
public:
    explicit GamepadElementCornerCommands(GamepadCustomizationEditor& editor) : m_editor(editor) {}

    // The stored shape, else the control's default: capsule for the map and pause slots, else rounded
    // rectangle (also for a custom identity no control has).
    GamepadButtonShapeStyle effectiveShape(const GamepadControlIdentity& identity) const;
    // 0 for a rectangle; half the shorter side on the present canvas for capsules, circles and ellipses
    // (6 when the control is not on it); 6 for the others.
    double defaultCornerRadius(const GamepadControlIdentity& identity) const;
    // The stored corners, else the stored single radius on all four, else the default on all four.
    GamepadCornerRadii currentRadii(const GamepadControlIdentity& identity) const;
    double allCornersRadius(const GamepadControlIdentity& identity) const;
    double cornerRadiusValue(const GamepadControlIdentity& identity, GamepadCorner corner) const;
    double shadowStrength(const GamepadControlIdentity& identity) const;

    // A built-in button's default shape stores none; a custom control stores what was chosen.
    void setShape(const GamepadControlIdentity& identity, GamepadButtonShapeStyle shape);
    // Not finite becomes 0; negative values go on (the document's normalisation makes them 0).
    void setAllCornersRadius(const GamepadControlIdentity& identity, double value);
    // Not finite or below 0 becomes 0.
    void setCornerRadiusValue(const GamepadControlIdentity& identity, GamepadCorner corner, double value);
    void setShadowStrength(const GamepadControlIdentity& identity, double value);

private:
    GamepadCustomizationEditor& m_editor;
};

}  // namespace tavelo

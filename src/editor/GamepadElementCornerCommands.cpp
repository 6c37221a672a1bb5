/*
 * Reads and changes the shape, corner radii and shadow strength stored in a control's layout.
 * Reading falls back from what the layout stores to defaults that depend on the button, the shape
 * and, for round shapes, the size on the canvas. The setters change a copy of the document through
 * changeControlLayout and submit it with applyCustomizationChange; when changeControlLayout
 * returns false, nothing is submitted.
 */
#include "editor/GamepadElementCornerCommands.h"

#include <cmath>

#include "designer/GamepadControlLayoutAccess.h"
#include "designer/GamepadCornerRounding.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadElementFrameCommands.h"

namespace tavelo {

namespace {

// Radii closer together than this count as equal, so rounding noise does not stop a control from
// returning to its default.
constexpr double kSameRadius = 0.001;        // points
constexpr double kOffCanvasRoundRadius = 6;  // points, a round shape not placed on the canvas

// The shape of a button whose layout stores none. effectiveShape and setShape must agree on this
// rule: one fills in the shape that the other leaves out.
bool defaultsToCapsule(GameButton button) {
    return button == GameButton::map || button == GameButton::pause;
}

// The result points into the document's own list, so it is valid only while that document lives
// and its list stays unchanged. Null when no control has the id.
const GamepadCustomButton* findCustomControl(const GamepadCustomization& document, const QUuid& id) {
    for (const GamepadCustomButton& control : document.customButtons) {
        if (control.id == id)
            return &control;
    }
    return nullptr;
}

// Returns a reference so that setCornerRadiusValue can write the corner in place. The bottom
// leading corner leaves the switch, which gives the function a return on every path.
double& cornerOf(GamepadCornerRadii& radii, GamepadCorner corner) {
    switch (corner) {
        case GamepadCorner::topLeading:
            return radii.topLeading;
        case GamepadCorner::topTrailing:
            return radii.topTrailing;
        case GamepadCorner::bottomTrailing:
            return radii.bottomTrailing;
        case GamepadCorner::bottomLeading:
            break;
    }
    return radii.bottomLeading;
}

}  // namespace

GamepadButtonShapeStyle GamepadElementCornerCommands::effectiveShape(
    const GamepadControlIdentity& identity) const {
    const GamepadCustomization& document = m_editor.customization();
    if (const std::optional<GameButton> button = identity.button()) {
        return document.layout(*button).shape.value_or(defaultsToCapsule(*button)
                                                           ? GamepadButtonShapeStyle::capsule
                                                           : GamepadButtonShapeStyle::roundedRectangle);
    }
    // An identity without a button must carry a uuid, as it is dereferenced unchecked. An id not
    // found in the document reads as a rounded rectangle.
    const GamepadCustomButton* control = findCustomControl(document, *identity.uuid());
    if (!control)
        return GamepadButtonShapeStyle::roundedRectangle;
    // A custom control takes its default from the button it is mapped to: mapped to pause with no
    // stored shape, it is a capsule.
    return control->layout.shape.value_or(defaultsToCapsule(control->mappedButton)
                                              ? GamepadButtonShapeStyle::capsule
                                              : GamepadButtonShapeStyle::roundedRectangle);
}

double GamepadElementCornerCommands::defaultCornerRadius(const GamepadControlIdentity& identity) const {
    const GamepadButtonShapeStyle shape = effectiveShape(identity);
    if (!GamepadButtonCustomization::isRoundShape(shape))
        return GamepadButtonCustomization::defaultCornerRadius(shape);
    // The default rounding of a round shape depends on its size, which is known only once the
    // control is resolved on the canvas.
    const std::optional<GamepadResolvedControl> placed =
        GamepadElementFrameCommands(m_editor).resolvedControl(identity);
    if (!placed)
        return kOffCanvasRoundRadius;
    // The namespace is needed: inside this class the plain name finds the member function, which
    // hides the free one.
    return tavelo::defaultCornerRadius(shape, placed->size).value_or(kOffCanvasRoundRadius);
}

GamepadCornerRadii GamepadElementCornerCommands::currentRadii(const GamepadControlIdentity& identity) const {
    const GamepadButtonCustomization layout = controlLayout(m_editor.customization(), identity);
    // Four separate radii win over the single radius, and that wins over the default. The setters
    // clear or replace these fields with this order in mind.
    if (layout.cornerRadii)
        return *layout.cornerRadii;
    if (layout.cornerRadius)
        return GamepadCornerRadii::uniform(*layout.cornerRadius);
    return GamepadCornerRadii::uniform(defaultCornerRadius(identity));
}

// The mean stands for all four corners: radii of 4, 8, 8 and 12 read as 8.
double GamepadElementCornerCommands::allCornersRadius(const GamepadControlIdentity& identity) const {
    const GamepadCornerRadii r = currentRadii(identity);
    // Quarters first: the sum of four large radii would overflow to infinity.
    return r.topLeading * 0.25 + r.topTrailing * 0.25 + r.bottomTrailing * 0.25 + r.bottomLeading * 0.25;
}

double GamepadElementCornerCommands::cornerRadiusValue(const GamepadControlIdentity& identity,
                                                       GamepadCorner corner) const {
    // A local copy, because cornerOf needs something it may modify.
    GamepadCornerRadii radii = currentRadii(identity);
    return cornerOf(radii, corner);
}

double GamepadElementCornerCommands::shadowStrength(const GamepadControlIdentity& identity) const {
    return controlLayout(m_editor.customization(), identity).shadowStrength;
}

void GamepadElementCornerCommands::setShape(const GamepadControlIdentity& identity,
                                            GamepadButtonShapeStyle shape) {
    GamepadCustomization document = m_editor.customization();
    const std::optional<GameButton> button = identity.button();
    // True only for built-in buttons. Capsule on pause is stored as no shape, capsule on jump is
    // stored as such, and a custom control always gets its shape stored, even one equal to its
    // default.
    const bool isBuiltInDefault =
        button && shape == (defaultsToCapsule(*button) ? GamepadButtonShapeStyle::capsule
                                                       : GamepadButtonShapeStyle::roundedRectangle);
    if (!changeControlLayout(document, identity, [&](GamepadButtonCustomization& layout) {
            layout.shape = isBuiltInDefault ? std::nullopt : std::optional(shape);
            // Radii set for the old shape are dropped, so the new one starts with its own default
            // rounding.
            layout.cornerRadius.reset();
            layout.cornerRadii.reset();
        }))
        return;
    m_editor.applyCustomizationChange(document);
}

void GamepadElementCornerCommands::setAllCornersRadius(const GamepadControlIdentity& identity, double value) {
    // NaN and infinity count as 0; other values go on as they are.
    const double radius = std::isfinite(value) ? value : 0;
    const GamepadButtonShapeStyle shape = effectiveShape(identity);
    const double defaultRadius = defaultCornerRadius(identity);
    GamepadCustomization document = m_editor.customization();
    if (!changeControlLayout(document, identity, [&](GamepadButtonCustomization& layout) {
            applyUniformCornerRadius(layout, shape, radius, defaultRadius);
        }))
        return;
    m_editor.applyCustomizationChange(document);
}

void GamepadElementCornerCommands::setCornerRadiusValue(const GamepadControlIdentity& identity,
                                                        GamepadCorner corner, double value) {
    // Starts from the radii in effect, so the other three corners keep their look: with a uniform
    // radius of 10, setting the top leading corner to 4 gives 4, 10, 10, 10.
    GamepadCornerRadii radii = currentRadii(identity);
    const double defaultRadius = defaultCornerRadius(identity);
    const GamepadButtonShapeStyle shape = effectiveShape(identity);
    // Negative, NaN and infinite values all become 0.
    cornerOf(radii, corner) = std::isfinite(value) && value > 0 ? value : 0;
    const double first = radii.topLeading;
    const auto same = [first](double r) { return std::abs(r - first) < kSameRadius; };
    // The other corners are compared with the top leading one, and that one with the default. With
    // a default of 12, corners of 12, 12, 12 and 12.0005 count as default.
    const bool allDefault = same(radii.topTrailing) && same(radii.bottomTrailing) &&
                            same(radii.bottomLeading) && std::abs(first - defaultRadius) < kSameRadius;
    GamepadCustomization document = m_editor.customization();
    if (!changeControlLayout(document, identity, [&](GamepadButtonCustomization& layout) {
            // The layout then names its round shape itself, even where effectiveShape had only
            // derived it from the button.
            if (GamepadButtonCustomization::isRoundShape(shape))
                layout.shape = shape;
            // Cleared in both cases: left behind, it would show through in currentRadii as soon as
            // the four radii are reset.
            layout.cornerRadius.reset();
            // Storing nothing lets the control follow its default again, including one that
            // changes with its size.
            if (allDefault)
                layout.cornerRadii.reset();
            else
                layout.cornerRadii = GamepadCornerRadii::sanitized(radii.topLeading, radii.topTrailing,
                                                                   radii.bottomTrailing, radii.bottomLeading);
        }))
        return;
    m_editor.applyCustomizationChange(document);
}

void GamepadElementCornerCommands::setShadowStrength(const GamepadControlIdentity& identity, double value) {
    GamepadCustomization document = m_editor.customization();
    if (!changeControlLayout(document, identity,
                             [value](GamepadButtonCustomization& layout) { layout.shadowStrength = value; }))
        return;
    m_editor.applyCustomizationChange(document);
}

}  // namespace tavelo

/*
 * Turns a keypad document into the list of visible controls placed on a canvas. A control's size
 * is worked out first, from its kind, the document's scale and its own width and height factors,
 * because both the default centre and the fitting into the canvas need it. Built-in buttons are
 * resolved before custom ones and hidden controls are dropped. The finished list passes through
 * layoutResolvedControls() and is then sorted by layer when the document has a layer order.
 */
#include "model/GamepadResolvedControl.h"

#include <algorithm>
#include <cmath>

#include "model/ControlLabel.h"
#include "model/GamepadCanvasPlacementRules.h"
#include "model/GamepadControlPlacement.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadLayerOrder.h"

namespace tavelo {

namespace {

// Clamp where a value that is not a number takes the lower bound.
double clampedOrLow(double value, double low, double high) {
    // Comparisons with not-a-number are false, so without this test the min and max below would
    // hand it straight through.
    if (std::isnan(value))
        return low;
    return std::min(std::max(value, low), high);
}

double sizeFactor(GamepadControlScale scale) {
    switch (scale) {
        case GamepadControlScale::compact:
            return 0.86;
        case GamepadControlScale::large:
            return 1.14;
        case GamepadControlScale::standard:
            break;
    }
    // Reached by standard, which leaves fractions and bounds as listed in the rules.
    return 1;
}

// Fractions of the reference length (landscape / portrait) and bounds in points at size factor 1.
struct BaseDimension {
    double landscape;
    double portrait;
    double low;
    double high;
};

struct BaseSizeRule {
    BaseDimension width;
    std::optional<BaseDimension> height;  // none: as wide as high
};

// A rule without a height gives a square control; the button adjustments in baseSize() and the
// per-control factors can still stretch it afterwards.
BaseSizeRule baseSizeRule(GamepadCustomControlKind kind) {
    switch (kind) {
        case GamepadCustomControlKind::joystick:
            return {{0.30, 0.24, 82, 128}, std::nullopt};
        case GamepadCustomControlKind::trigger:
            return {{0.30, 0.24, 86, 148}, BaseDimension{0.11, 0.09, 34, 58}};
        case GamepadCustomControlKind::trackpad:
            return {{0.48, 0.42, 142, 230}, BaseDimension{0.28, 0.24, 92, 150}};
        case GamepadCustomControlKind::button:
            break;
    }
    return {{0.24, 0.20, 50, 86}, std::nullopt};
}

QSizeF baseSize(GamepadCustomControlKind kind, GameButton button, GamepadControlScale scale, QSizeF canvas) {
    const bool landscape = canvas.width() >= canvas.height();
    // Sizes follow the shorter canvas side, so making the longer side longer does not enlarge the
    // controls. The floor of 1 keeps the reference positive.
    const double reference = std::max(std::min(canvas.width(), canvas.height()), 1.0);
    const double k = sizeFactor(scale);
    const auto dimension = [&](const BaseDimension& d) {
        const double fraction = landscape ? d.landscape : d.portrait;
        // The bounds are scaled along with the value, so compact and large still differ from
        // standard once a bound is reached. A standard button on an 800 by 400 canvas wants 0.24 *
        // 400 = 96 and is held to 86; large wants 109.44 and is held to 1.14 * 86 = 98.04.
        return clampedOrLow(k * fraction * reference, k * d.low, k * d.high);
    };
    const BaseSizeRule rule = baseSizeRule(kind);
    double width = dimension(rule.width);
    double height = rule.height ? dimension(*rule.height) : width;
    // Applied after the clamp, so the result may leave the rule's bounds: an 86 point map button
    // becomes 127.28 by 61.92. Custom controls of kind button that are mapped to map or pause take
    // this path too.
    if (kind == GamepadCustomControlKind::button && button == GameButton::map) {
        width *= 1.48;
        height *= 0.72;
    } else if (kind == GamepadCustomControlKind::button && button == GameButton::pause) {
        width *= 1.66;
        height *= 0.72;
    }
    return QSizeF(width, height);
}

// Gives none when there is no provider, when it has no text for the button, or when the text is
// empty after normalisation, so the caller can move on to the default label.
std::optional<QString> providedLabel(const GamepadCustomization::LabelProvider& labels, GameButton button) {
    if (!labels)
        return std::nullopt;
    const std::optional<QString> text = labels(button);
    if (!text)
        return std::nullopt;
    QString cleaned = normalizedControlLabel(*text);
    if (cleaned.isEmpty())
        return std::nullopt;
    return cleaned;
}

}  // namespace

QPointF defaultControlPlacement(GameButton button, GamepadLayoutMode mode, QSizeF control, QSizeF canvas) {
    const bool southpaw = mode == GamepadLayoutMode::southpaw;
    if (canvas.width() >= canvas.height()) {
        // Distance of a direction button from the middle of its group, as a fraction of the
        // canvas; both canvas sides must be positive. An 86 point control on an 800 by 400 canvas
        // gives w = 0.1204 and h = 0.2408, so up sits at y = 0.3192 and down at 0.8008.
        const double w = clampedOrLow(1.12 * control.width() / canvas.width(), 0.08, 0.18);
        const double h = clampedOrLow(1.12 * control.height() / canvas.height(), 0.10, 0.26);
        // Landscape puts the groups side by side: d is the x centre of the direction buttons, a
        // that of jump, attack, dash and focus. Southpaw swaps the two.
        const double d = southpaw ? 0.82 : 0.18;
        const double a = southpaw ? 0.18 : 0.82;
        constexpr double row = 0.56;
        switch (button) {
            case GameButton::up:
                return {d, row - h};
            case GameButton::down:
                return {d, row + h};
            case GameButton::left:
                return {d - w, row};
            case GameButton::right:
                return {d + w, row};
            case GameButton::jump:
                // These four form a 2 by 2 block around a. An offset of 0.55 on either side puts
                // neighbours 1.1 * w apart, about 1.23 control widths while w is not clamped.
                return {a + 0.55 * w, row + 0.55 * h};
            case GameButton::attack:
                return {a - 0.55 * w, row + 0.55 * h};
            case GameButton::dash:
                return {a + 0.55 * w, row - 0.55 * h};
            case GameButton::focus:
                return {a - 0.55 * w, row - 0.55 * h};
            case GameButton::map:
                return {0.43, row};
            case GameButton::pause:
                return {0.57, row};
            default:
                return {0.5, row};
        }
    }
    // The tighter upper bounds here do take effect: an 80 point control on a 400 by 800 canvas
    // would give w = 0.232 and is held to 0.22, so left and right sit at x = 0.28 and 0.72.
    const double w = clampedOrLow(1.16 * control.width() / canvas.width(), 0.13, 0.22);
    const double h = clampedOrLow(1.10 * control.height() / canvas.height(), 0.08, 0.12);
    // Portrait stacks the groups, so d and a are now y centres: directions above and actions
    // below, the other way round for southpaw.
    const double d = southpaw ? 0.74 : 0.28;
    const double a = southpaw ? 0.28 : 0.74;
    constexpr double column = 0.5;
    switch (button) {
        case GameButton::up:
            return {column, d - h};
        case GameButton::down:
            return {column, d + h};
        case GameButton::left:
            return {column - w, d};
        case GameButton::right:
            return {column + w, d};
        case GameButton::jump:
            // Rows use 0.75 rather than 0.55, which sets them 1.5 * h apart.
            return {column + 0.55 * w, a + 0.75 * h};
        case GameButton::attack:
            return {column - 0.55 * w, a + 0.75 * h};
        case GameButton::dash:
            return {column + 0.55 * w, a - 0.75 * h};
        case GameButton::focus:
            return {column - 0.55 * w, a - 0.75 * h};
        case GameButton::map:
            return {0.36, 0.51};
        case GameButton::pause:
            return {0.64, 0.51};
        default:
            return {column, 0.51};
    }
}

std::vector<GamepadResolvedControl> GamepadCustomization::buildResolvedControls(
    QSizeF canvas, const LabelProvider& labels) const {
    std::vector<GamepadResolvedControl> controls;
    // Written as a negated comparison so that a not-a-number side is refused as well. Past this
    // point both sides exceed 1, which the divisions below and in defaultControlPlacement() rely
    // on.
    if (!(canvas.width() > 1) || !(canvas.height() > 1))
        return controls;
    controls.reserve(builtInButtons().size() + customButtons.size());

    // Call only after size and layoutCustomization are set, since both are read here.
    // normalizedCenter is worked back from the final centre, so it matches where the control ends
    // up even when that differs from the requested position.
    const auto place = [&](GamepadResolvedControl& control, QPointF normalized) {
        control.center = centerInsideCanvasCentringOversized(normalized, control.size, canvas);
        control.normalizedCenter =
            QPointF(control.center.x() / canvas.width(), control.center.y() / canvas.height());
        control.rotationDegrees = control.layoutCustomization.rotationDegrees;
        control.isLocationLocked = control.layoutCustomization.isLocationLocked;
    };

    for (const GameButton button : builtInButtons()) {
        const GamepadButtonCustomization layout = this->layout(button);
        if (layout.isHidden)
            continue;
        GamepadResolvedControl control;
        control.id = GamepadControlIdentity::builtin(button);
        control.elementID = KeypadElement::builtInElementID(button);
        control.mappedButton = button;
        control.layoutCustomization = layout;
        const QSizeF base = baseSize(GamepadCustomControlKind::button, button, controlScale, canvas);
        // This final size, stretch factors included, must be known before the default centre is
        // chosen, because the spacing between buttons grows with it.
        control.size = QSizeF(base.width() * layout.widthScale, base.height() * layout.heightScale);
        QPointF normalized(layout.centerX.value_or(0), layout.centerY.value_or(0));
        // Each axis falls back on its own: a layout that stores only x keeps it and takes just y
        // from the default. The zeros filled in above are replaced here.
        if (!layout.centerX || !layout.centerY) {
            const QPointF fallback = defaultControlPlacement(button, layoutMode, control.size, canvas);
            normalized =
                QPointF(layout.centerX.value_or(fallback.x()), layout.centerY.value_or(fallback.y()));
        }
        place(control, normalized);
        // The document's override wins, then the provider's text, then the built-in default.
        // Arguments of value_or are evaluated first, so a provider is called even when an override
        // exists.
        control.label = labelOverride(button).value_or(
            providedLabel(labels, button).value_or(defaultKeypadLabel(button)));
        const bool capsule = button == GameButton::map || button == GameButton::pause;
        control.shape = layout.shape.value_or(capsule ? GamepadButtonShapeStyle::capsule
                                                      : GamepadButtonShapeStyle::roundedRectangle);
        controls.push_back(std::move(control));
    }

    for (const GamepadCustomButton& stored : customButtons) {
        // Everything below reads this normalised copy, including the hidden flag; the stored
        // button is left as it is.
        const GamepadCustomButton custom = stored.normalized();
        if (custom.layout.isHidden)
            continue;
        GamepadResolvedControl control;
        control.id = GamepadControlIdentity::custom(custom.id);
        control.elementID = custom.id;
        control.mappedButton = custom.mappedButton;
        control.layoutCustomization = custom.layout;
        control.isCustom = true;
        control.controlKind = custom.controlKind;
        control.joystickMapping = custom.joystickMapping;
        control.joystickOutputSettings = custom.joystickOutputSettings;
        control.triggerSettings = custom.triggerSettings;
        control.trackpadSettings = custom.trackpadSettings;
        const QSizeF base = baseSize(custom.controlKind, custom.mappedButton, controlScale, canvas);
        control.size =
            QSizeF(base.width() * custom.layout.widthScale, base.height() * custom.layout.heightScale);
        // Normalisation gave every custom control both centre coordinates.
        place(control, QPointF(custom.layout.centerX.value_or(0.5), custom.layout.centerY.value_or(0.5)));
        // A custom control's own label comes first. An empty one borrows the label of the mapped
        // button, including an override the document holds for that button.
        if (!custom.label.isEmpty()) {
            control.label = custom.label;
        } else {
            control.label = labelOverride(custom.mappedButton)
                                .value_or(providedLabel(labels, custom.mappedButton)
                                              .value_or(defaultKeypadLabel(custom.mappedButton)));
        }
        // No capsule default here: a custom control mapped to map or pause is a rounded rectangle
        // unless its layout names a shape.
        control.shape = custom.layout.shape.value_or(GamepadButtonShapeStyle::roundedRectangle);
        controls.push_back(std::move(control));
    }
    return controls;
}

std::vector<GamepadResolvedControl> GamepadCustomization::resolvedControls(
    QSizeF canvas, const LabelProvider& labels) const {
    std::vector<GamepadResolvedControl> controls =
        layoutResolvedControls(buildResolvedControls(canvas, labels), canvas);
    // With an empty layer order the sort is skipped and the controls stay in the order
    // layoutResolvedControls() returned them.
    const std::vector<GamepadControlIdentity> order = currentLayerOrder();
    if (!order.empty())
        sortResolvedControlsByLayerOrder(controls, layerOrderTable(order));
    return controls;
}

}  // namespace tavelo

/*
 * Applies single edits to a keypad document. Each add operation checks its limits first, builds a
 * control with a starting layout, appends it to customButtons and passes the same control to
 * upsertCustomElement. Edits of built-in buttons go to the maps and are mirrored in the matching
 * element, while moving a custom control leaves its element alone until normalized() rebuilds the
 * list.
 */
#include <algorithm>

#include "model/ControlLabel.h"
#include "model/GamepadCustomization.h"

// The edit operations of the keypad document. They change the document in place and keep a legacy field
// and its element in step where both are touched; the next normalisation does the rest.
namespace tavelo {

namespace {

// x and y are fractions of the canvas, so 0.5, 0.5 is its middle; fields not set here keep their
// defaults.
GamepadButtonCustomization newControlLayout(double x, double y, double widthScale, double heightScale,
                                            GamepadButtonShapeStyle shape,
                                            std::optional<GamepadAccentStyle> accent) {
    GamepadButtonCustomization layout;
    layout.centerX = x;
    layout.centerY = y;
    layout.widthScale = widthScale;
    layout.heightScale = heightScale;
    layout.shape = shape;
    layout.accentStyle = accent;
    return layout;
}

// Looks at the kind each control has after normalisation, since the document being edited may not
// be normalised yet.
int countOfKind(const std::vector<GamepadCustomButton>& controls, GamepadCustomControlKind kind) {
    return int(std::count_if(controls.begin(), controls.end(), [&](const GamepadCustomButton& control) {
        return control.normalized().controlKind == kind;
    }));
}

// Applies `change` to the first element of the built-in button; a list without one stays as it is (and
// shared).
template <typename Change>
void editBuiltInElement(KeypadElementList& elements, GameButton button, Change change) {
    const auto found = std::find_if(elements.begin(), elements.end(),
                                    [&](const KeypadElement& e) { return e.builtInButton == button; });
    if (found == elements.end())
        return;
    // The list may be shared with other copies of the document, so the change is made on a copy of
    // the element and put back through replace.
    KeypadElement element = *found;
    change(element);
    elements.replace(std::size_t(found - elements.begin()), std::move(element));
}

}  // namespace

void GamepadCustomization::setLayout(const GamepadButtonCustomization& layout, GameButton button) {
    // Testing the normalised layout against the default keeps default entries out of the map; the
    // element receives the layout in either case.
    const GamepadButtonCustomization normalizedLayout = layout.normalized();
    if (normalizedLayout.isDefault())
        buttonCustomizations.erase(button);
    else
        buttonCustomizations.insert_or_assign(button, normalizedLayout);
    editBuiltInElement(elements, button, [&](KeypadElement& e) { e.layout = normalizedLayout; });
}

void GamepadCustomization::setLabelOverride(const QString& text, GameButton button) {
    // Text that cleans up to nothing removes the override, and the element then gets the button's
    // default label instead of an empty one.
    const QString label = normalizedControlLabel(text);
    if (label.isEmpty())
        labelOverrides.erase(button);
    else
        labelOverrides.insert_or_assign(button, label);
    editBuiltInElement(elements, button, [&](KeypadElement& e) {
        e.label = label.isEmpty() ? defaultKeypadLabel(button) : label;
    });
}

void GamepadCustomization::setCenter(const GamepadControlIdentity& identity, double x, double y) {
    if (const auto button = identity.button()) {
        // Starting from layout() keeps the button's size, shape and other settings; a button
        // without an entry starts from the default layout.
        GamepadButtonCustomization moved = layout(*button);
        moved.centerX = x;
        moved.centerY = y;
        setLayout(moved, *button);
        return;
    }
    const QUuid id = *identity.uuid();
    const auto control = std::find_if(customButtons.begin(), customButtons.end(),
                                      [&](const GamepadCustomButton& c) { return c.id == id; });
    if (control == customButtons.end())
        return;
    // Stored as given, unlike the built-in path above, where setLayout normalises.
    control->layout.centerX = x;
    control->layout.centerY = y;
}

void GamepadCustomization::addCustomButton(const QUuid& id, std::optional<GameButton> slot) {
    if (customButtons.size() >= maximumCustomControls)
        return;
    GamepadCustomButton control;
    control.id = id;
    // A slot from the caller wins, then the first free one of custom1 to custom8. Ten controls fit
    // but only eight such slots exist, so with all eight taken the new control maps to jump.
    control.mappedButton = slot.value_or(nextFreeCustomSlot().value_or(GameButton::jump));
    control.label = QStringLiteral("Shape");
    control.controlKind = GamepadCustomControlKind::button;
    control.layout =
        newControlLayout(0.5, 0.5, 1, 1, GamepadButtonShapeStyle::roundedRectangle, std::nullopt);
    customButtons.push_back(control);
    // Only a slot the caller chose is passed on as legacy slot, not one picked here.
    upsertCustomElement(control, slot.has_value());
}

void GamepadCustomization::addJoystick(const QUuid& id) {
    if (customButtons.size() >= maximumCustomControls)
        return;
    const int joysticks = countOfKind(customButtons, GamepadCustomControlKind::joystick);
    if (joysticks >= maximumJoysticks)
        return;
    // The side follows from the count, not from which stick is present: with none the new one
    // becomes the left stick at x 0.22, with one the right stick at x 0.78.
    const bool first = joysticks == 0;
    GamepadCustomButton control;
    control.id = id;
    control.controlKind = GamepadCustomControlKind::joystick;
    control.label = first ? QStringLiteral("Left Stick") : QStringLiteral("Right Stick");
    control.mappedButton = first ? GameButton::up : GameButton::custom1;
    control.layout = newControlLayout(first ? 0.22 : 0.78, 0.64, 1.35, 1.35, GamepadButtonShapeStyle::circle,
                                      first ? GamepadAccentStyle::blue : GamepadAccentStyle::purple);
    control.joystickMapping =
        first ? GamepadJoystickMapping::standard() : GamepadJoystickMapping::secondStick();
    control.joystickOutputSettings =
        first ? GamepadJoystickOutputSettings::leftStick() : GamepadJoystickOutputSettings::rightStick();
    customButtons.push_back(control);
    upsertCustomElement(control, false);
}

void GamepadCustomization::addTrigger(const QUuid& id, std::optional<VirtualGamepadTrigger> side,
                                      std::optional<GameButton> slot) {
    if (customButtons.size() >= maximumCustomControls)
        return;
    const int triggers = countOfKind(customButtons, GamepadCustomControlKind::trigger);
    if (triggers >= maximumTriggers)
        return;
    // An explicit side wins over the count; without one the first trigger is left and the second
    // right. Label and position follow the target, so asking for the right side on a keypad
    // without triggers gives RT at x 0.8.
    const VirtualGamepadTrigger target =
        side.value_or(triggers == 0 ? VirtualGamepadTrigger::left : VirtualGamepadTrigger::right);
    const bool right = target == VirtualGamepadTrigger::right;
    GamepadCustomButton control;
    control.id = id;
    control.controlKind = GamepadCustomControlKind::trigger;
    control.label = right ? QStringLiteral("RT") : QStringLiteral("LT");
    control.mappedButton = slot.value_or(nextFreeCustomSlot().value_or(GameButton::custom1));
    control.layout = newControlLayout(right ? 0.8 : 0.2, 0.14, 1.08, 0.42, GamepadButtonShapeStyle::capsule,
                                      GamepadAccentStyle::monochrome);
    GamepadTriggerSettings settings;
    settings.target = target;
    settings.orientation = GamepadTriggerOrientation::horizontal;
    control.triggerSettings = settings;
    customButtons.push_back(control);
    upsertCustomElement(control, slot.has_value());
}

void GamepadCustomization::addTrackpad(const QUuid& id, std::optional<GameButton> slot) {
    if (customButtons.size() >= maximumCustomControls ||
        countOfKind(customButtons, GamepadCustomControlKind::trackpad) >= maximumTrackpads)
        return;
    GamepadCustomButton control;
    control.id = id;
    control.controlKind = GamepadCustomControlKind::trackpad;
    control.label = QStringLiteral("Trackpad");
    control.mappedButton = slot.value_or(nextFreeCustomSlot().value_or(GameButton::custom1));
    control.layout = newControlLayout(0.5, 0.58, 1.25, 1.0, GamepadButtonShapeStyle::roundedRectangle,
                                      GamepadAccentStyle::monochrome);
    control.trackpadSettings = GamepadTrackpadSettings();
    customButtons.push_back(control);
    upsertCustomElement(control, slot.has_value());
}

void GamepadCustomization::removeCustomControl(const QUuid& id) {
    // Both lists are searched for the same id, so a control and its element go together; an id
    // found in neither changes nothing.
    std::erase_if(customButtons, [&](const GamepadCustomButton& control) { return control.id == id; });
    elements.eraseIf([&](const KeypadElement& element) { return element.id == id; });
}

void GamepadCustomization::resetControlLayout() {
    // The elements have to go too: normalisation carries identifiers, legacy slots and bindings
    // over from stored elements, so old bindings could outlast the reset.
    buttonCustomizations.clear();
    customButtons.clear();
    elements.clear();
}

}  // namespace tavelo

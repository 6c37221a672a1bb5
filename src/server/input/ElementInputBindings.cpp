/*
 * Resolves a layout's element inputs once, in the constructor, so that a press needs only a
 * lookup. For each element and part it stores either the input's own binding, converted to the Mac
 * form, or the built-in button to fall back on. Lookups scan the elements by identifier and then
 * index by the part's position, the same position used when filling the arrays.
 */
#include "server/input/ElementInputBindings.h"

#include "model/GamepadCustomization.h"

namespace tavelo {

namespace {

// The primary part has no name of its own; label() returns before asking for it.
QString partName(KeypadElementInputPart part) {
    switch (part) {
        case KeypadElementInputPart::primary:
            return {};
        case KeypadElementInputPart::joystickUp:
            return QStringLiteral("Joystick Up");
        case KeypadElementInputPart::joystickDown:
            return QStringLiteral("Joystick Down");
        case KeypadElementInputPart::joystickLeft:
            return QStringLiteral("Joystick Left");
        case KeypadElementInputPart::joystickRight:
            return QStringLiteral("Joystick Right");
        case KeypadElementInputPart::triggerDigital:
            return QStringLiteral("Trigger Press");
    }
    return {};
}

// The built-in button an input without a binding of its own takes its binding from.
std::optional<GameButton> fallbackButton(const KeypadElement& element, KeypadElementInputPart part) {
    switch (part) {
        case KeypadElementInputPart::primary:
        // A trigger press shares the legacy slot with the primary part, so without own bindings
        // both resolve to the same button.
        case KeypadElementInputPart::triggerDigital:
            return element.legacySlot;
        case KeypadElementInputPart::joystickUp:
            // An element without a joystick mapping has no fallback for its directions, which
            // leaves the input unbound.
            return element.joystickMapping ? std::optional(element.joystickMapping->up) : std::nullopt;
        case KeypadElementInputPart::joystickDown:
            return element.joystickMapping ? std::optional(element.joystickMapping->down) : std::nullopt;
        case KeypadElementInputPart::joystickLeft:
            return element.joystickMapping ? std::optional(element.joystickMapping->left) : std::nullopt;
        case KeypadElementInputPart::joystickRight:
            return element.joystickMapping ? std::optional(element.joystickMapping->right) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

ElementInputBindings::ElementInputBindings(const GamepadCustomization& layout) {
    m_elements.reserve(layout.elements.size());
    for (const KeypadElement& element : layout.elements) {
        Element& resolved = m_elements.emplace_back();
        resolved.id = element.id;
        resolved.label = element.label;
        // At most one of the two arrays is filled per part: an own binding leaves the button
        // empty, so the fallback cannot compete with it.
        for (const KeypadElementInputPart part : allCases<KeypadElementInputPart>()) {
            const std::size_t position = enumPosition(part);
            // KeypadElement::outputFor, read from the fields: the input path needs no model library.
            const KeypadElementOutputBinding* own = nullptr;
            // The primary output has its own field, while the other parts are looked up in a map
            // and may be absent.
            if (part == KeypadElementInputPart::primary) {
                own = element.output ? &*element.output : nullptr;
            } else if (const auto found = element.partOutputs.find(part);
                       found != element.partOutputs.end()) {
                own = &found->second;
            }
            if (own)
                resolved.bindings[position] = MacControlOutputBinding::fromKeypadElementOutputBinding(*own);
            else
                resolved.buttons[position] = fallbackButton(element, part);
        }
    }
}

const ElementInputBindings::Element* ElementInputBindings::find(const QUuid& id) const {
    for (const Element& element : m_elements)
        if (element.id == id)
            return &element;
    return nullptr;
}

// The returned pointer refers into this object's elements, so the caller must keep the object
// alive while using it.
ElementInputBindings::Resolved ElementInputBindings::resolve(const KeypadElementInputID& input) const {
    const Element* element = find(input.elementID);
    if (!element)
        return {};
    const std::size_t position = enumPosition(input.part);
    if (const std::optional<MacControlOutputBinding>& own = element->bindings[position])
        return {&*own, std::nullopt};
    // The button may be empty as well, which is how an unbound input of a known element is
    // reported.
    return {nullptr, element->buttons[position]};
}

QString ElementInputBindings::label(const KeypadElementInputID& input) const {
    const Element* element = find(input.elementID);
    if (!element)
        return input.storageKey();
    // Returning here avoids a trailing space, because the primary part's name is empty.
    if (input.part == KeypadElementInputPart::primary)
        return element->label;
    return element->label + u' ' + partName(input.part);
}

}  // namespace tavelo

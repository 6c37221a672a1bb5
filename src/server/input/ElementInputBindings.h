#pragma once

#include <QString>
#include <QUuid>
#include <array>
#include <optional>
#include <vector>

#include "output/MacControlOutputBinding.h"
#include "protocol/KeypadElementInputID.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo {

struct GamepadCustomization;

// The bindings of a keypad's element inputs, resolved once per layout: an input's own binding already in
// the Mac form, or the built-in button whose binding it takes (the legacy slot, a joystick direction's
// mapped button). Immutable once built and shared, so a press refers to its binding instead of copying it.
class ElementInputBindings {
public:
    // Reads the layout's elements as they stand: its owner gives a normalised one.
    explicit ElementInputBindings(const GamepadCustomization& layout);

    struct Resolved {
        const MacControlOutputBinding* binding = nullptr;  // the input's own binding, else
        std::optional<GameButton> button;                  // the button whose binding it takes
    };
    // Neither when no element has the identifier or the input has no binding of either kind.
    Resolved resolve(const KeypadElementInputID& input) const;
    // "Stick Joystick Left": the element's label with the part's name; the storage key when no element has
    // the identifier.
    QString label(const KeypadElementInputID& input) const;

private:
    static constexpr std::size_t partCount = enumCaseCount<KeypadElementInputPart>();
    struct Element {
        QUuid id;
        QString label;
        std::array<std::optional<MacControlOutputBinding>, partCount> bindings;
        std::array<std::optional<GameButton>, partCount> buttons;
    };
    // The first element with the identifier, as the phone finds it.
    const Element* find(const QUuid& id) const;

    std::vector<Element> m_elements;
};

}  // namespace tavelo

#pragma once

#include <QString>
#include <compare>
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "output/MacKeyStroke.h"
#include "protocol/GameButton.h"

namespace tavelo {

struct KeypadKeyboardBinding;

// The keyboard shortcut a control produces: one stroke, or a sequence of strokes typed one after another.
//
// A binding is multi-stroke when its sequence holds two or more strokes; for every other binding what is
// held is the top-level key code and modifiers, even when the sequence holds exactly one stroke. An absent
// sequence and an empty one compare unequal, although both type the top-level key.
struct MacKeyBinding {
    quint16 keyCode = 0;
    MacKeyModifiers modifiers;
    std::optional<std::vector<MacKeyStroke>> sequence;

    static constexpr quint16 escapeKeyCode = 53;

    // The sequence when it holds a stroke, else the single top-level stroke.
    std::vector<MacKeyStroke> strokes() const;
    bool isMultiStroke() const { return sequence && sequence->size() >= 2; }

    // No stroke gives Escape; one stroke gives it without sequence; more give the first stroke on top and
    // the whole list as sequence, so both views agree.
    static MacKeyBinding fromStrokes(const std::vector<MacKeyStroke>& strokes);

    // The binding with extra modifiers: every stroke of a multi-stroke binding gains them; otherwise only the
    // top-level modifiers do and the sequence is left exactly as it was.
    MacKeyBinding addingModifiers(MacKeyModifiers extra) const;

    // Each stroke as its modifier glyphs and key name, strokes separated by one blank ("⌘K ⌘C").
    QString displayText() const;

    // "Return", "Keypad 5", "↑"; a code without a name reads "Key " and the decimal code.
    static QString keyName(quint16 keyCode);

    // The event flag of a modifier key itself (Fn gives 0x800000), or nothing for other keys.
    static std::optional<quint64> modifierKeyEventFlag(quint16 keyCode);

    // The ten built-in defaults (custom buttons have none), built once and then read-only.
    static const std::map<GameButton, MacKeyBinding>& defaultBindings();
    static std::optional<MacKeyBinding> defaultBinding(GameButton button);

    // The keypad-side twin: the strokes' key codes and raw modifiers, the sequence only for multi-stroke.
    KeypadKeyboardBinding keypadKeyboardBinding() const;

    friend bool operator==(const MacKeyBinding&, const MacKeyBinding&) = default;
    friend auto operator<=>(const MacKeyBinding&, const MacKeyBinding&) = default;
};

// Memberwise, consistent with ==, for hash-keyed reference counts of held bindings.
std::size_t qHash(const MacKeyBinding& binding, std::size_t seed = 0) noexcept;

}  // namespace tavelo

template <>
struct std::hash<tavelo::MacKeyBinding> {
    std::size_t operator()(const tavelo::MacKeyBinding& binding) const noexcept {
        return tavelo::qHash(binding);
    }
};

template <>
struct tavelo::json::JsonCodec<tavelo::MacKeyBinding> {
    static MacKeyBinding decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(const MacKeyBinding& binding);
};

#pragma once

#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>

#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// The event-flag bits that stored bindings and the phone speak in. The posting back-ends translate them
// into real modifier key presses; they never reach a device as such.
inline constexpr quint64 macEventFlagShift = 0x20000;
inline constexpr quint64 macEventFlagControl = 0x40000;
inline constexpr quint64 macEventFlagOption = 0x80000;
inline constexpr quint64 macEventFlagCommand = 0x100000;
inline constexpr quint64 macEventFlagSecondaryFunction = 0x800000;

// A set of modifiers in one byte: command 1, shift 2, option 4, control 8. Bits 4 to 7 mean nothing but
// are kept (they survive JSON and take part in comparison); display and posting ignore them.
struct MacKeyModifiers {
    quint8 rawValue = 0;

    static const MacKeyModifiers command;
    static const MacKeyModifiers shift;
    static const MacKeyModifiers option;
    static const MacKeyModifiers control;

    constexpr bool isEmpty() const { return rawValue == 0; }
    constexpr bool contains(MacKeyModifiers other) const {
        return (rawValue & other.rawValue) == other.rawValue;
    }
    constexpr void insert(MacKeyModifiers other) { rawValue = quint8(rawValue | other.rawValue); }
    constexpr void remove(MacKeyModifiers other) { rawValue = quint8(rawValue & ~other.rawValue); }
    constexpr MacKeyModifiers united(MacKeyModifiers other) const {
        return {quint8(rawValue | other.rawValue)};
    }
    constexpr MacKeyModifiers intersected(MacKeyModifiers other) const {
        return {quint8(rawValue & other.rawValue)};
    }
    friend constexpr MacKeyModifiers operator|(MacKeyModifiers a, MacKeyModifiers b) { return a.united(b); }
    friend constexpr MacKeyModifiers operator&(MacKeyModifiers a, MacKeyModifiers b) {
        return a.intersected(b);
    }

    // The glyphs of the members in the fixed order control, option, shift, command ("⌃⌥⇧⌘"); empty for none.
    QString symbols() const;
    // The members' event flags or-ed together (command 0x100000, shift 0x20000, option 0x80000,
    // control 0x40000).
    quint64 eventFlags() const;
    // The modifier a modifier key stands for (54/55 command, 56/60 shift, 58/61 option, 59/62 control);
    // nothing for Caps Lock, Fn and every other key.
    static std::optional<MacKeyModifiers> fromModifierKeyCode(quint16 keyCode);

    friend constexpr bool operator==(MacKeyModifiers, MacKeyModifiers) = default;
    friend constexpr auto operator<=>(MacKeyModifiers, MacKeyModifiers) = default;
};

inline constexpr MacKeyModifiers MacKeyModifiers::command{1};
inline constexpr MacKeyModifiers MacKeyModifiers::shift{2};
inline constexpr MacKeyModifiers MacKeyModifiers::option{4};
inline constexpr MacKeyModifiers MacKeyModifiers::control{8};

}  // namespace tavelo

// Written as the bare raw number.
template <>
struct tavelo::json::JsonCodec<tavelo::MacKeyModifiers> {
    static MacKeyModifiers decode(const QJsonValue& value, const JsonPath& path) {
        return {JsonCodec<quint8>::decode(value, path)};
    }
    static QJsonValue encode(MacKeyModifiers value) { return JsonCodec<quint8>::encode(value.rawValue); }
};

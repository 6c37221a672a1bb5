/*
 * Implements the shortcut model: which strokes a binding types, how it reads on screen, its
 * defaults, its hash, and its conversion to the keypad form and JSON. strokes() is the common view
 * that display and keypad conversion start from, while fromStrokes() builds a binding whose
 * top-level key matches the first stroke. Key names come from a constant table read by binary
 * search, so its order matters. JSON decoding does not go through fromStrokes(), so a one-stroke
 * or empty sequence stays as it was read.
 */
#include "output/MacKeyBinding.h"

#include <QHashFunctions>
#include <algorithm>
#include <array>
#include <utility>

#include "output/KeypadKeyboardBinding.h"

namespace tavelo {

namespace {

// One row of the name table; name points to a UTF-16 literal with static lifetime, so rows own
// nothing.
struct KeyNameEntry {
    quint16 keyCode;
    const char16_t* name;
};

// Sorted by key code; a constant table needs no run-time initialisation and is safe from any thread.
constexpr std::array<KeyNameEntry, 107> keyNames{{
    {0, u"A"},
    {1, u"S"},
    {2, u"D"},
    {3, u"F"},
    {4, u"H"},
    {5, u"G"},
    {6, u"Z"},
    {7, u"X"},
    {8, u"C"},
    {9, u"V"},
    {11, u"B"},
    {12, u"Q"},
    {13, u"W"},
    {14, u"E"},
    {15, u"R"},
    {16, u"Y"},
    {17, u"T"},
    {18, u"1"},
    {19, u"2"},
    {20, u"3"},
    {21, u"4"},
    {22, u"6"},
    {23, u"5"},
    {24, u"="},
    {25, u"9"},
    {26, u"7"},
    {27, u"-"},
    {28, u"8"},
    {29, u"0"},
    {30, u"]"},
    {31, u"O"},
    {32, u"U"},
    {33, u"["},
    {34, u"I"},
    {35, u"P"},
    {36, u"Return"},
    {37, u"L"},
    {38, u"J"},
    {39, u"'"},
    {40, u"K"},
    {41, u";"},
    {42, u"\\"},
    {43, u","},
    {44, u"/"},
    {45, u"N"},
    {46, u"M"},
    {47, u"."},
    {48, u"Tab"},
    {49, u"Space"},
    {50, u"`"},
    {51, u"Delete"},
    {53, u"Esc"},
    {54, u"Right Command"},
    {55, u"Command"},
    {56, u"Shift"},
    {57, u"Caps Lock"},
    {58, u"Option"},
    {59, u"Control"},
    {60, u"Right Shift"},
    {61, u"Right Option"},
    {62, u"Right Control"},
    {63, u"Fn"},
    {64, u"F17"},
    {65, u"Keypad ."},
    {67, u"Keypad *"},
    {69, u"Keypad +"},
    {71, u"Clear"},
    {75, u"Keypad /"},
    {76, u"Keypad Enter"},
    {78, u"Keypad -"},
    {81, u"Keypad ="},
    {82, u"Keypad 0"},
    {83, u"Keypad 1"},
    {84, u"Keypad 2"},
    {85, u"Keypad 3"},
    {86, u"Keypad 4"},
    {87, u"Keypad 5"},
    {88, u"Keypad 6"},
    {89, u"Keypad 7"},
    {91, u"Keypad 8"},
    {92, u"Keypad 9"},
    {96, u"F5"},
    {97, u"F6"},
    {98, u"F7"},
    {99, u"F3"},
    {100, u"F8"},
    {101, u"F9"},
    {103, u"F11"},
    {105, u"F13"},
    {106, u"F16"},
    {107, u"F14"},
    {109, u"F10"},
    {111, u"F12"},
    {113, u"F15"},
    {114, u"Help"},
    {115, u"Home"},
    {116, u"Page Up"},
    {117, u"Forward Delete"},
    {118, u"F4"},
    {119, u"End"},
    {120, u"F2"},
    {121, u"Page Down"},
    {122, u"F1"},
    {123, u"\u2190"},
    {124, u"\u2192"},
    {125, u"\u2193"},
    {126, u"\u2191"},
}};

// Requires strictly rising codes, so duplicates fail too. It also catches an array size larger
// than the number of rows: the filler rows would have code 0 after 126.
constexpr bool keyNamesSorted() {
    for (std::size_t i = 1; i < keyNames.size(); ++i)
        if (keyNames[i - 1].keyCode >= keyNames[i].keyCode)
            return false;
    return true;
}
static_assert(keyNamesSorted());

}  // namespace

std::vector<MacKeyStroke> MacKeyBinding::strokes() const {
    // The size test makes an empty list fall back to the top-level key, so the result is never
    // empty.
    if (sequence && !sequence->empty())
        return *sequence;
    return {MacKeyStroke{keyCode, modifiers}};
}

MacKeyBinding MacKeyBinding::fromStrokes(const std::vector<MacKeyStroke>& strokes) {
    if (strokes.empty())
        return MacKeyBinding{escapeKeyCode, {}, std::nullopt};
    if (strokes.size() == 1)
        return MacKeyBinding{strokes.front().keyCode, strokes.front().modifiers, std::nullopt};
    // The first stroke now appears both on top and in the list, so a reader must use one or the
    // other, as strokes() does.
    return MacKeyBinding{strokes.front().keyCode, strokes.front().modifiers, strokes};
}

MacKeyBinding MacKeyBinding::addingModifiers(MacKeyModifiers extra) const {
    if (isMultiStroke()) {
        std::vector<MacKeyStroke> updated = *sequence;
        for (MacKeyStroke& stroke : updated)
            stroke.modifiers.insert(extra);
        // Rebuilding through fromStrokes() refreshes the top-level fields as well. Adding shift to
        // ⌘K ⌘C gives both strokes shift and puts key 40 with command and shift on top.
        return fromStrokes(updated);
    }
    MacKeyBinding result = *this;
    result.modifiers.insert(extra);
    return result;
}

QString MacKeyBinding::displayText() const {
    QString text;
    bool first = true;
    for (const MacKeyStroke& stroke : strokes()) {
        // The blank goes before each stroke except the first, so none trails.
        if (!first)
            text += QLatin1Char(' ');
        first = false;
        text += stroke.modifiers.symbols() + keyName(stroke.keyCode);
    }
    return text;
}

QString MacKeyBinding::keyName(quint16 keyCode) {
    // lower_bound finds the first row whose code is not below keyCode, which may be a different
    // key. Code 10 lands on the row for 11, fails the equality test and reads "Key 10"; code 200
    // runs to the end, which must not be dereferenced.
    const auto found =
        std::lower_bound(keyNames.begin(), keyNames.end(), keyCode,
                         [](const KeyNameEntry& entry, quint16 code) { return entry.keyCode < code; });
    if (found != keyNames.end() && found->keyCode == keyCode)
        return QString::fromUtf16(found->name);
    return QStringLiteral("Key ") + QString::number(keyCode);
}

std::optional<quint64> MacKeyBinding::modifierKeyEventFlag(quint16 keyCode) {
    // Fn, code 63, is answered here directly; other modifier keys get their flag through
    // MacKeyModifiers.
    if (keyCode == 63)
        return macEventFlagSecondaryFunction;
    if (const auto modifier = MacKeyModifiers::fromModifierKeyCode(keyCode))
        return modifier->eventFlags();
    return std::nullopt;
}

const std::map<GameButton, MacKeyBinding>& MacKeyBinding::defaultBindings() {
    // A function-local static is initialised exactly once, safely from any thread.
    static const std::map<GameButton, MacKeyBinding> table = [] {
        using B = GameButton;
        const MacKeyModifiers none;
        // Read through keyNames, the directions are the arrow keys, jump is Return, attack is Tab,
        // dash is K with command, focus is B with control, map is P with command and shift, and
        // pause is Esc.
        return std::map<GameButton, MacKeyBinding>{
            {B::up, {126, none, std::nullopt}},
            {B::down, {125, none, std::nullopt}},
            {B::left, {123, none, std::nullopt}},
            {B::right, {124, none, std::nullopt}},
            {B::jump, {36, none, std::nullopt}},
            {B::attack, {48, none, std::nullopt}},
            {B::dash, {40, MacKeyModifiers::command, std::nullopt}},
            {B::focus, {11, MacKeyModifiers::control, std::nullopt}},
            {B::map, {35, MacKeyModifiers::command | MacKeyModifiers::shift, std::nullopt}},
            {B::pause, {53, none, std::nullopt}},
        };
    }();
    return table;
}

std::optional<MacKeyBinding> MacKeyBinding::defaultBinding(GameButton button) {
    const auto& table = defaultBindings();
    const auto found = table.find(button);
    if (found == table.end())
        return std::nullopt;
    return found->second;
}

KeypadKeyboardBinding MacKeyBinding::keypadKeyboardBinding() const {
    const std::vector<MacKeyStroke> all = strokes();
    std::vector<KeypadKeyboardStrokeBinding> converted;
    converted.reserve(all.size());
    for (const MacKeyStroke& stroke : all)
        converted.push_back({stroke.keyCode, stroke.modifiers.rawValue});
    // Two or more strokes carry the list, with the first one repeated on top. Otherwise the
    // top-level fields are used and an empty or one-stroke sequence is dropped.
    if (converted.size() >= 2)
        return KeypadKeyboardBinding{converted.front().keyCode, converted.front().modifiersRawValue,
                                     converted};
    return KeypadKeyboardBinding{keyCode, modifiers.rawValue, std::nullopt};
}

std::size_t qHash(const MacKeyBinding& binding, std::size_t seed) noexcept {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, binding.keyCode);
    seed = combine(seed, binding.modifiers.rawValue);
    // Presence is mixed in on its own because an absent and an empty sequence compare unequal;
    // without it they would share a hash. Anything hashed here must also take part in ==, or equal
    // bindings could land in different buckets.
    seed = combine(seed, binding.sequence.has_value());
    if (binding.sequence) {
        for (const MacKeyStroke& stroke : *binding.sequence) {
            seed = combine(seed, stroke.keyCode);
            seed = combine(seed, stroke.modifiers.rawValue);
        }
    }
    return seed;
}

}  // namespace tavelo

namespace tavelo::json {

MacKeyStroke JsonCodec<MacKeyStroke>::decode(const QJsonValue& value, const JsonPath& path) {
    ObjectReader reader(value, path);
    // modifiers goes through the codec of MacKeyModifiers, whereas a keypad stroke stores a raw
    // byte under modifiersRawValue, so the two JSON forms are not interchangeable.
    return {reader.required<quint16>(QLatin1StringView("keyCode")),
            reader.required<MacKeyModifiers>(QLatin1StringView("modifiers"))};
}

QJsonValue JsonCodec<MacKeyStroke>::encode(const MacKeyStroke& stroke) {
    return ObjectWriter()
        .set(QLatin1StringView("keyCode"), stroke.keyCode)
        .set(QLatin1StringView("modifiers"), stroke.modifiers)
        .take();
}

MacKeyBinding JsonCodec<MacKeyBinding>::decode(const QJsonValue& value, const JsonPath& path) {
    ObjectReader reader(value, path);
    MacKeyBinding binding;
    binding.keyCode = reader.required<quint16>(QLatin1StringView("keyCode"));
    binding.modifiers = reader.required<MacKeyModifiers>(QLatin1StringView("modifiers"));
    // Kept exactly as read, because absent, empty and one-stroke sequences are distinct values
    // under ==.
    binding.sequence = reader.optional<std::vector<MacKeyStroke>>(QLatin1StringView("sequence"));
    return binding;
}

QJsonValue JsonCodec<MacKeyBinding>::encode(const MacKeyBinding& binding) {
    return ObjectWriter()
        .set(QLatin1StringView("keyCode"), binding.keyCode)
        .set(QLatin1StringView("modifiers"), binding.modifiers)
        .setOptional(QLatin1StringView("sequence"), binding.sequence)
        .take();
}

}  // namespace tavelo::json

#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>
#include <vector>

#include "model/GamepadCustomControlKind.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadGradientFill.h"
#include "model/style/GamepadStyleLibrary.h"
#include "protocol/GameButton.h"
#include "protocol/coding/Clock.h"
#include "protocol/coding/EnumCoding.h"
#include "protocol/coding/JsonCoding.h"

namespace tavelo {

// A built-in look that restyles a whole keypad document; positions, sizes, bindings and labels stay.
class GamepadThemePreset {
public:
    enum class Case : quint8 { cavernGlow };

    static GamepadThemePreset cavernGlow() { return GamepadThemePreset(Case::cavernGlow); }
    static std::vector<GamepadThemePreset> allCases();
    // Exact raw value ("cavern-glow"); any other text names no preset.
    static std::optional<GamepadThemePreset> fromRawValue(QStringView text);
    // The preset a free-form name stands for: its raw value, title or an alias, compared by lookup key,
    // so case, spacing and punctuation do not matter. None for any other name.
    static std::optional<GamepadThemePreset> matches(QStringView name);

    Case value() const { return m_case; }
    QString rawValue() const;
    QString id() const { return rawValue(); }
    QString title() const;
    QString description() const;
    // Other names users give the theme, as lookup keys (lower case, letters and digits only).
    const std::vector<QString>& aliases() const;

    // A normalised copy of `document` with the preset applied, stamped with the clock's time; the argument
    // is not changed.
    GamepadCustomization apply(const GamepadCustomization& document, const Clock& clock) const;

    friend bool operator==(GamepadThemePreset, GamepadThemePreset) = default;

private:
    explicit GamepadThemePreset(Case value) : m_case(value) {}
    Case m_case;
};

template <>
struct EnumTraits<GamepadThemePreset::Case> {
    static constexpr std::array<EnumCase<GamepadThemePreset::Case>, 1> cases{{
        {GamepadThemePreset::Case::cavernGlow, "cavern-glow"},
    }};
};
static_assert(enumTableIsInOrder<GamepadThemePreset::Case>());

// Hashed by its raw value.
size_t qHash(GamepadThemePreset preset, size_t seed = 0) noexcept;

// ---- Cavern Glow ----------------------------------------------------------------------------------------

// One stop of a theme gradient: offset 0...1, colour as "#RRGGBB", opacity 0...1.
struct CavernGlowStop {
    double offset;
    QString hex;
    double alpha = 1;
};

// Restyles the document in place and leaves it normalised; `updatedAtMilliseconds` is its new time stamp.
void applyCavernGlowTheme(GamepadCustomization& document, qint64 updatedAtMilliseconds);
// The theme's seven style tokens, normalised.
GamepadStyleLibrary makeCavernGlowStyleLibrary();
// Gives one control its token and, for standard buttons, its shape and icon. The kind decides first; for
// custom slots the label's lookup key picks the token.
void assignCavernGlowControlStyles(GamepadButtonCustomization& layout, GameButton button,
                                   const QString& label, GamepadCustomControlKind kind);
// A normalised linear gradient; a colour text that reads as no colour stands in as the fallback grey.
GamepadGradientFill makeCavernGlowGradient(const std::vector<CavernGlowStop>& stops, double angleDegrees);

}  // namespace tavelo

// The raw value as text; an unknown raw value is a decoding error.
template <>
struct tavelo::json::JsonCodec<tavelo::GamepadThemePreset> {
    static tavelo::GamepadThemePreset decode(const QJsonValue& value, const JsonPath& path);
    static QJsonValue encode(tavelo::GamepadThemePreset preset) { return preset.rawValue(); }
};

#include "model/style/GamepadStyleLibrary.h"

#include <QSet>
#include <algorithm>

#include "model/style/StyleIdentifierSlug.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

// Kinds without repeats, sorted by raw value (button, joystick, trackpad, trigger). An empty list means
// every kind. It is sorted as well, so that normalising the result again leaves it as it is.
std::vector<GamepadCustomControlKind> normalizedKinds(const std::vector<GamepadCustomControlKind>& kinds) {
    std::vector<GamepadCustomControlKind> result = kinds;
    if (result.empty()) {
        const auto every = allCases<GamepadCustomControlKind>();
        result.assign(every.begin(), every.end());
    }
    std::sort(result.begin(), result.end(), [](auto a, auto b) { return rawValueView(a) < rawValueView(b); });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

}  // namespace

std::vector<GamepadStyleToken> GamepadStyleLibrary::normalized() const {
    std::vector<GamepadStyleToken> result;
    QSet<QString> taken;
    for (const GamepadStyleToken& token : styles) {
        const QString slug = styleIdentifierSlug(token.id);
        if (slug.isEmpty())
            continue;
        const QString name = text::trimmedBlanksAndLineBreaks(token.name);
        if (name.isEmpty())
            continue;
        auto visualStyle = token.visualStyle.normalized();
        if (!visualStyle)
            continue;
        if (taken.contains(slug))
            continue;
        taken.insert(slug);
        // Trimmed again after the cut, so a name cut just after a blank is stable.
        const QString shortName = text::trimmedBlanksAndLineBreaks(
            text::firstGraphemes(name, GamepadStyleToken::maximumNameLength));
        result.push_back(
            GamepadStyleToken{slug, shortName, normalizedKinds(token.appliesTo), std::move(*visualStyle)});
    }
    return result;
}

std::optional<GamepadStyleToken> GamepadStyleLibrary::token(const std::optional<QString>& identifier) const {
    if (!identifier)
        return std::nullopt;
    for (auto& token : normalized()) {
        if (token.id == *identifier)
            return std::move(token);
    }
    return std::nullopt;
}

}  // namespace tavelo

namespace tavelo::json {

GamepadStyleLibrary JsonCodec<GamepadStyleLibrary>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    return GamepadStyleLibrary{reader.required<std::vector<GamepadStyleToken>>(QLatin1StringView("styles"))};
}

QJsonValue JsonCodec<GamepadStyleLibrary>::encode(const GamepadStyleLibrary& library) {
    return ObjectWriter().set(QLatin1StringView("styles"), library.styles).take();
}

}  // namespace tavelo::json

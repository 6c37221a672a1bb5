/*
 * A fill is held as one of four payloads, and every operation here visits the payload and builds a
 * new fill, so the original is never changed. Normalising, setting the opacity and darkening for a
 * press each return a fill of the same kind. The JSON coder stores the kind beside the payload and
 * uses the kind to choose the key the payload sits under. Kind is the index of the variant, so the
 * two lists must keep the same order. Both coding directions normalise, which makes the coder the
 * place where stored values are brought into range.
 */
#include "model/GamepadFillStyle.h"

#include "model/ClampRules.h"

namespace tavelo {

namespace {

// A component of 0.5 becomes 0.37 when pressed.
constexpr double kPressedDarkening = 0.74;

// Alpha passes through, so a pressed face is as transparent as before. The factor is below 1 and
// cannot push a component in range above 1, which is why just the lower end is bounded.
GamepadRGBAColor darkened(const GamepadRGBAColor& color) {
    const auto scale = [](double component) {
        const double value = component * kPressedDarkening;
        return value < 0 ? 0.0 : value;
    };
    return GamepadRGBAColor{scale(color.red), scale(color.green), scale(color.blue), color.alpha};
}

// Merges several lambdas into one callable by inheriting their call operators, so std::visit picks
// the lambda by payload type. A payload type added to the variant without a lambda here fails to
// compile instead of being skipped.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

// Each payload's normalized() returns its own type, so the constructor chosen keeps the kind.
GamepadFillStyle GamepadFillStyle::normalized() const {
    return std::visit([](const auto& payload) { return GamepadFillStyle(payload.normalized()); }, m_payload);
}

QString GamepadFillStyle::displayName() const {
    return std::visit(Overloaded{
                          [](const GamepadRGBAColor&) { return QStringLiteral("Solid"); },
                          [](const GamepadGradientFill& gradient) {
                              return gradient.type == GamepadGradientType::radial ? QStringLiteral("Radial")
                                                                                  : QStringLiteral("Linear");
                          },
                          [](const GamepadTileFill& tile) {
                              switch (tile.pattern) {
                                  case GamepadTilePattern::dots:
                                      return QStringLiteral("Dots");
                                  case GamepadTilePattern::grid:
                                      return QStringLiteral("Grid");
                                  case GamepadTilePattern::checker:
                                      return QStringLiteral("Checker");
                                  // Diagonal leaves the switch for the return below it, which also
                                  // gives the function a result for a value outside the
                                  // enumeration.
                                  case GamepadTilePattern::diagonal:
                                      break;
                              }
                              return QStringLiteral("Diagonal");
                          },
                          [](const GamepadImageFill& image) {
                              // An empty file name counts as no name, so a row is never left
                              // blank.
                              return image.fileName && !image.fileName->isEmpty() ? *image.fileName
                                                                                  : QStringLiteral("Image");
                          },
                      },
                      m_payload);
}

GamepadFillStyle GamepadFillStyle::withOpacity(double opacity) const {
    // The fourth argument is the result for a non-finite opacity: NaN makes the fill fully
    // transparent.
    const double o = clampedOr(opacity, 0, 1, 0);
    return std::visit(Overloaded{
                          [o](const GamepadRGBAColor& color) {
                              GamepadRGBAColor result = color.normalized();
                              result.alpha = o;
                              return GamepadFillStyle(result.normalized());
                          },
                          [o](const GamepadGradientFill& gradient) {
                              GamepadGradientFill result = gradient.normalized();
                              // The opacity replaces each stop's alpha rather than scaling it:
                              // stops with alpha 0.2 and 0.9 both end at 0.5 for an opacity of
                              // 0.5, and a fade between them is lost.
                              for (auto& stop : result.stops) {
                                  stop.color = stop.color.normalized();
                                  stop.color.alpha = o;
                              }
                              return GamepadFillStyle(result.normalized());
                          },
                          [o](const GamepadTileFill& tile) {
                              // The tile has an opacity of its own, so that is what is set; this
                              // step does not touch the alpha of its two colours.
                              GamepadTileFill result = tile.normalized();
                              result.opacity = o;
                              return GamepadFillStyle(result.normalized());
                          },
                          [o](const GamepadImageFill& image) {
                              GamepadImageFill result = image.normalized();
                              result.opacity = o;
                              return GamepadFillStyle(result.normalized());
                          },
                      },
                      m_payload);
}

GamepadFillStyle GamepadFillStyle::pressedVariant(bool pressed) const {
    if (!pressed)
        return normalized();
    return std::visit(
        Overloaded{
            // Deliberately not normalised again: the darkened solid colour is drawn as it is.
            [](const GamepadRGBAColor& color) { return GamepadFillStyle(darkened(color.normalized())); },
            [](const GamepadGradientFill& gradient) {
                // Unlike the solid colour, darkened stops are normalised again and can meet the
                // legacy palette. A stop #A24814 darkens to #78350F, which normalisation then
                // turns into #374151, while a solid fill of the same colour is drawn as #78350F.
                GamepadGradientFill result = gradient.normalized();
                for (auto& stop : result.stops)
                    stop.color = darkened(stop.color.normalized());
                return GamepadFillStyle(result.normalized());
            },
            [](const GamepadTileFill& tile) {
                GamepadTileFill result = tile.normalized();
                result.foregroundColor = darkened(result.foregroundColor);
                result.backgroundColor = darkened(result.backgroundColor);
                return GamepadFillStyle(result.normalized());
            },
            [](const GamepadImageFill& image) { return GamepadFillStyle(image.normalized()); },
        },
        m_payload);
}

}  // namespace tavelo

namespace tavelo::json {

namespace {

// Shared by decode and encode so that both use the same key for a kind. The solid key is "color",
// not the kind's own name; the other three match their kind. Changing one makes stored documents
// unreadable.
QLatin1StringView payloadKey(GamepadFillStyle::Kind kind) {
    switch (kind) {
        case GamepadFillStyle::Kind::solid:
            return QLatin1StringView("color");
        case GamepadFillStyle::Kind::gradient:
            return QLatin1StringView("gradient");
        case GamepadFillStyle::Kind::tile:
            return QLatin1StringView("tile");
        case GamepadFillStyle::Kind::image:
            break;
    }
    return QLatin1StringView("image");
}

}  // namespace

GamepadFillStyle JsonCodec<GamepadFillStyle>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader reader(value, path);
    // The kind has to be read first because it decides which payload key is required. A payload
    // stored under another kind's key is not looked at.
    const auto kind = reader.required<GamepadFillStyle::Kind>(QLatin1StringView("kind"));
    const QLatin1StringView key = payloadKey(kind);
    switch (kind) {
        case GamepadFillStyle::Kind::solid:
            return GamepadFillStyle(reader.required<GamepadRGBAColor>(key).normalized());
        case GamepadFillStyle::Kind::gradient:
            return GamepadFillStyle(reader.required<GamepadGradientFill>(key).normalized());
        case GamepadFillStyle::Kind::tile:
            return GamepadFillStyle(reader.required<GamepadTileFill>(key).normalized());
        case GamepadFillStyle::Kind::image:
            break;
    }
    return GamepadFillStyle(reader.required<GamepadImageFill>(key).normalized());
}

QJsonValue JsonCodec<GamepadFillStyle>::encode(const GamepadFillStyle& fill) {
    // Kind and payload are both taken from this one copy, so they cannot disagree in the output.
    const GamepadFillStyle normalized = fill.normalized();
    ObjectWriter writer;
    writer.set(QLatin1StringView("kind"), normalized.kind());
    // The lambda is generic so that set() receives the concrete payload type and can encode it as
    // such, not as a variant.
    std::visit([&](const auto& payload) { writer.set(payloadKey(normalized.kind()), payload); },
               normalized.payload());
    return writer.take();
}

}  // namespace tavelo::json

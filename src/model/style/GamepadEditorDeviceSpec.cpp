/*
 * Holds the table of phone models and makes specs for custom canvas sizes. Catalogue and custom
 * specs have the same shape, with sizes in portrait and the shorter side first, so the frame code
 * can treat them alike; orientation is kept in the frame, not in the spec. Equality and hashing go
 * over the same fields and must be changed together. The table is built on first use and then
 * shared by reference.
 */
#include "model/style/GamepadEditorDeviceSpec.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

#include "model/style/GamepadEditorDeviceFrame.h"

namespace tavelo {

namespace {

using Style = GamepadEditorDeviceFrameStyle;

// The sizes are four plain numbers in a row, points before pixels and width before height.
// Swapping two of them still compiles, but breaks the matching of connected phones, which expects
// the shorter side first.
GamepadEditorDeviceSpec model(const char* id, const char* name, QStringList identifiers, QStringList aliases,
                              double pointsW, double pointsH, double pixelsW, double pixelsH, double scale,
                              double nativeScale, Style style) {
    return GamepadEditorDeviceSpec{QString::fromUtf8(id),
                                   QString::fromUtf8(name),
                                   QSizeF(pointsW, pointsH),
                                   QSizeF(pixelsW, pixelsH),
                                   scale,
                                   nativeScale,
                                   style,
                                   std::move(identifiers),
                                   std::move(aliases)};
}

QStringList names(std::initializer_list<const char*> list) {
    QStringList result;
    for (const char* item : list)
        result.append(QString::fromUtf8(item));
    return result;
}

// The order of the entries has meaning. The first one is the fallback for bare orientation words,
// and among models with the same screen the earlier one is chosen when a phone is recognised by
// size: 402×874 points with 1206×2622 pixels gives the iPhone 17 Pro, not the iPhone 17 or 16 Pro.
// Ids are stored in documents, so changing one leaves older documents with an id the catalogue no
// longer holds.
std::vector<GamepadEditorDeviceSpec> buildCatalog() {
    const Style island = Style::dynamicIsland;
    const Style notch = Style::notch;
    const Style home = Style::homeButton;
    // Pixels follow from points times the native scale, up to rounding. On the two mini models
    // this differs from the scale: 375 × 2.88 = 1080, where a factor of 3 would give 1125.
    return {
        model("iphone-17-pro", "iPhone 17 Pro", names({"iPhone18,1"}), {}, 402, 874, 1206, 2622, 3, 3,
              island),
        model("iphone-17-pro-max", "iPhone 17 Pro Max", names({"iPhone18,2"}), {}, 440, 956, 1320, 2868, 3, 3,
              island),
        model("iphone-17e", "iPhone 17e", names({"iPhone18,5"}), {}, 390, 844, 1170, 2532, 3, 3, notch),
        model("iphone-air", "iPhone Air", names({"iPhone18,4"}), {}, 420, 912, 1260, 2736, 3, 3, island),
        model("iphone-17", "iPhone 17", names({"iPhone18,3"}), {}, 402, 874, 1206, 2622, 3, 3, island),
        model("iphone-16-pro", "iPhone 16 Pro", names({"iPhone17,1"}), {}, 402, 874, 1206, 2622, 3, 3,
              island),
        model("iphone-16-pro-max", "iPhone 16 Pro Max", names({"iPhone17,2"}), {}, 440, 956, 1320, 2868, 3, 3,
              island),
        model("iphone-16e", "iPhone 16e", names({"iPhone17,5"}), {}, 390, 844, 1170, 2532, 3, 3, notch),
        model("iphone-16", "iPhone 16", names({"iPhone17,3"}), {}, 393, 852, 1179, 2556, 3, 3, island),
        model("iphone-16-plus", "iPhone 16 Plus", names({"iPhone17,4"}), {}, 430, 932, 1290, 2796, 3, 3,
              island),
        model("iphone-15-pro", "iPhone 15 Pro", names({"iPhone16,1"}), {}, 393, 852, 1179, 2556, 3, 3,
              island),
        model("iphone-15-pro-max", "iPhone 15 Pro Max", names({"iPhone16,2"}), {}, 430, 932, 1290, 2796, 3, 3,
              island),
        model("iphone-15", "iPhone 15", names({"iPhone15,4"}), {}, 393, 852, 1179, 2556, 3, 3, island),
        model("iphone-15-plus", "iPhone 15 Plus", names({"iPhone15,5"}), {}, 430, 932, 1290, 2796, 3, 3,
              island),
        model("iphone-14-pro", "iPhone 14 Pro", names({"iPhone15,2"}), {}, 393, 852, 1179, 2556, 3, 3,
              island),
        model("iphone-14-pro-max", "iPhone 14 Pro Max", names({"iPhone15,3"}), {}, 430, 932, 1290, 2796, 3, 3,
              island),
        model("iphone-14", "iPhone 14", names({"iPhone14,7"}), {}, 390, 844, 1170, 2532, 3, 3, notch),
        model("iphone-14-plus", "iPhone 14 Plus", names({"iPhone14,8"}), {}, 428, 926, 1284, 2778, 3, 3,
              notch),
        model("iphone-se-3", "iPhone SE (3rd generation)", names({"iPhone14,6"}),
              names({"iPhone SE 3", "iPhone SE 2022", "iPhone SE (3rd gen)"}), 375, 667, 750, 1334, 2, 2,
              home),
        model("iphone-13-pro", "iPhone 13 Pro", names({"iPhone14,2"}), {}, 390, 844, 1170, 2532, 3, 3, notch),
        model("iphone-13-pro-max", "iPhone 13 Pro Max", names({"iPhone14,3"}), {}, 428, 926, 1284, 2778, 3, 3,
              notch),
        model("iphone-13", "iPhone 13", names({"iPhone14,5"}), {}, 390, 844, 1170, 2532, 3, 3, notch),
        model("iphone-13-mini", "iPhone 13 mini", names({"iPhone14,4"}), {}, 375, 812, 1080, 2340, 3, 2.88,
              notch),
        model("iphone-12-pro", "iPhone 12 Pro", names({"iPhone13,3"}), {}, 390, 844, 1170, 2532, 3, 3, notch),
        model("iphone-12-pro-max", "iPhone 12 Pro Max", names({"iPhone13,4"}), {}, 428, 926, 1284, 2778, 3, 3,
              notch),
        model("iphone-12", "iPhone 12", names({"iPhone13,2"}), {}, 390, 844, 1170, 2532, 3, 3, notch),
        model("iphone-12-mini", "iPhone 12 mini", names({"iPhone13,1"}), {}, 375, 812, 1080, 2340, 3, 2.88,
              notch),
        model("iphone-se-2", "iPhone SE (2nd generation)", names({"iPhone12,8"}),
              names({"iPhone SE 2", "iPhone SE 2020", "iPhone SE (2nd gen)"}), 375, 667, 750, 1334, 2, 2,
              home),
        model("iphone-11-pro", "iPhone 11 Pro", names({"iPhone12,3"}), {}, 375, 812, 1125, 2436, 3, 3, notch),
        model("iphone-11-pro-max", "iPhone 11 Pro Max", names({"iPhone12,5"}), {}, 414, 896, 1242, 2688, 3, 3,
              notch),
        model("iphone-11", "iPhone 11", names({"iPhone12,1"}), {}, 414, 896, 828, 1792, 2, 2, notch),
        // The alias keeps the small-capital "ʀ" (U+0280) of the model's styled name.
        model("iphone-xr", "iPhone XR", names({"iPhone11,8"}), names({"iPhone X\u0280"}), 414, 896, 828, 1792,
              2, 2, notch),
        model("iphone-xs", "iPhone XS", names({"iPhone11,2"}), names({"iPhone Xs"}), 375, 812, 1125, 2436, 3,
              3, notch),
        model("iphone-xs-max", "iPhone XS Max", names({"iPhone11,4", "iPhone11,6"}), names({"iPhone Xs Max"}),
              414, 896, 1242, 2688, 3, 3, notch),
    };
}

// Minus zero hashes as zero, so values that compare equal hash equal.
size_t hashNumber(double value, size_t seed) {
    return ::qHash(value == 0.0 ? 0.0 : value, seed);
}

// Sides of a custom canvas in points; clamping first keeps every later conversion to text in range.
constexpr double minimumCustomSide = 240;
constexpr double maximumCustomSide = 1800;

}  // namespace

// The returned list lives until the program ends and is not changed, so callers may keep pointers
// to its entries while they search.
const std::vector<GamepadEditorDeviceSpec>& GamepadEditorDeviceSpec::catalog() {
    static const std::vector<GamepadEditorDeviceSpec> catalog = buildCatalog();
    return catalog;
}

// Makes a frame from two sides given in either order. 1000 and 500 without an orientation give a
// landscape frame whose spec stores 500×1000, so its canvas is turned back to 1000×500.
std::optional<GamepadEditorDeviceFrame> GamepadEditorDeviceSpec::custom(
    double width, double height, std::optional<GamepadEditorDeviceOrientation> orientation) {
    // Must run before the clamp, which would turn an infinite side into 1800 and let a NaN
    // through.
    if (!std::isfinite(width) || !std::isfinite(height) || width <= 1 || height <= 1)
        return std::nullopt;
    // Small and large sides are moved to the limits, not refused: 100 becomes 240 and 2500 becomes
    // 1800. Whole numbers also keep the id stable, as parsing the id gives back the same sides.
    const double w = std::clamp(std::round(width), minimumCustomSide, maximumCustomSide);
    const double h = std::clamp(std::round(height), minimumCustomSide, maximumCustomSide);
    // Decided from the adjusted sides, and a square counts as landscape. 100×200 therefore becomes
    // 240×240 in landscape, although it was taller than wide. A given orientation wins even when
    // it contradicts the order of the sides.
    const auto chosen = orientation.value_or(w < h ? GamepadEditorDeviceOrientation::portrait
                                                   : GamepadEditorDeviceOrientation::landscape);
    const double shortSide = std::min(w, h);
    const double longSide = std::max(w, h);
    const QString shortText = deviceDimensionText(shortSide);
    const QString longText = deviceDimensionText(longSide);

    GamepadEditorDeviceSpec spec;
    // The id always puts the shorter side first, so one size has one spec id: "custom-500x1000".
    // The displayed name follows the way the phone is held, "Custom 1000×500" in landscape and
    // "Custom 500×1000" in portrait, which makes the two specs unequal.
    spec.id = QStringLiteral("custom-") + shortText + u'x' + longText;
    spec.displayName = chosen == GamepadEditorDeviceOrientation::landscape
                           ? QStringLiteral("Custom ") + longText + u'\u00D7' + shortText
                           : QStringLiteral("Custom ") + shortText + u'\u00D7' + longText;
    spec.portraitScreenPoints = QSizeF(shortSide, longSide);
    // Custom canvases count three pixels to a point, so 500×1000 points become 1500×3000 pixels.
    spec.nativePixels = QSizeF(3 * shortSide, 3 * longSide);
    spec.scale = 3;
    spec.nativeScale = 3;
    // Selects the larger corner-radius rule: a shorter side of 500 points gives 500 × 0.095 =
    // 47.5.
    spec.frameStyle = GamepadEditorDeviceFrameStyle::dynamicIsland;
    spec.aliases = QStringList{QStringLiteral("Custom")};
    return GamepadEditorDeviceFrame{std::move(spec), chosen};
}

// Widths and heights are compared one by one because the equality of QSizeF is approximate. Two
// sizes could then count as equal and still hash differently, which breaks lookups in a QSet or
// QHash.
bool operator==(const GamepadEditorDeviceSpec& a, const GamepadEditorDeviceSpec& b) {
    return a.id == b.id && a.displayName == b.displayName &&
           a.portraitScreenPoints.width() == b.portraitScreenPoints.width() &&
           a.portraitScreenPoints.height() == b.portraitScreenPoints.height() &&
           a.nativePixels.width() == b.nativePixels.width() &&
           a.nativePixels.height() == b.nativePixels.height() && a.scale == b.scale &&
           a.nativeScale == b.nativeScale && a.frameStyle == b.frameStyle &&
           a.modelIdentifiers == b.modelIdentifiers && a.aliases == b.aliases;
}

// Each step feeds its result into the next as the seed, so the order of the fields and of the list
// entries affects the hash. Only fields that operator== compares may be added here.
size_t qHash(const GamepadEditorDeviceSpec& spec, size_t seed) noexcept {
    using ::qHash;
    seed = qHash(spec.id, seed);
    seed = qHash(spec.displayName, seed);
    for (double value : {spec.portraitScreenPoints.width(), spec.portraitScreenPoints.height(),
                         spec.nativePixels.width(), spec.nativePixels.height(), spec.scale, spec.nativeScale})
        seed = hashNumber(value, seed);
    seed = qHash(rawValue(spec.frameStyle), seed);
    for (const QString& identifier : spec.modelIdentifiers)
        seed = qHash(identifier, seed);
    for (const QString& alias : spec.aliases)
        seed = qHash(alias, seed);
    return seed;
}

// Whole numbers are written without decimals, others with one. 390 and 390.0004 give "390", and
// 390.5 gives "390.5"; 390.04 is too far from whole for the first form and gives "390.0".
QString deviceDimensionText(double value) {
    const double rounded = std::round(value);
    // QString::number with 'f' avoids an integer conversion, so huge or odd values cannot overflow.
    if (std::abs(value - rounded) < 0.001)
        return QString::number(rounded + 0.0, 'f', 0);  // + 0.0 turns -0 into 0
    return QString::asprintf("%.1f", value);
}

}  // namespace tavelo

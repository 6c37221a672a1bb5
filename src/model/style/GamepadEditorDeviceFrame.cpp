/*
 * Builds the device frames a keypad can be designed in and finds the frame that a stored id, free
 * text or a connected phone stands for. Text goes through a chain of attempts in a fixed order,
 * with numbers read as a custom size before names are searched; a phone report is compared by
 * model identifier, then by screen size. The catalogue order settles ties and supplies the
 * fallback, since several searches return the first model that fits. The shared frame lists are
 * built on first use and not changed afterwards.
 */
#include "model/style/GamepadEditorDeviceFrame.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

#include "model/style/GamepadEditorDeviceOrientationTitle.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

using Orientation = GamepadEditorDeviceOrientation;

// Phones report their screen sizes with rounding; these tolerances accept that and nothing more.
constexpr double pointTolerance = 1.5;
constexpr double pixelTolerance = 2;

// Uses the front of the catalogue, the iPhone 17 Pro, so moving another model to the front changes
// what the bare words and the older ids stand for. The catalogue must not be empty.
GamepadEditorDeviceFrame firstSpecFrame(Orientation orientation) {
    return GamepadEditorDeviceFrame{GamepadEditorDeviceSpec::catalog().front(), orientation};
}

// Expects the shorter side first, as the catalogue stores its portrait sizes.
bool nativeMatches(const GamepadEditorDeviceSpec& spec, double nativeShort, double nativeLong) {
    return std::abs(spec.nativePixels.width() - nativeShort) <= pixelTolerance &&
           std::abs(spec.nativePixels.height() - nativeLong) <= pixelTolerance;
}

}  // namespace

QString deviceOrientationTitle(GamepadEditorDeviceOrientation orientation) {
    return orientation == Orientation::portrait ? QStringLiteral("Portrait") : QStringLiteral("Landscape");
}

QString GamepadEditorDeviceFrame::id() const {
    return spec.id + u'-' + rawValue(orientation);
}

QSizeF GamepadEditorDeviceFrame::canvasSize() const {
    return orientation == Orientation::portrait ? spec.portraitScreenPoints
                                                : spec.portraitScreenPoints.transposed();
}

// A share of the shorter side, held within limits. The iPhone 17 Pro gets 402 × 0.095 = 38.19; an
// iPhone SE would get 375 × 0.055 = 20.6 and is raised to 28. A custom canvas 1800 points on its
// shorter side is held at 64.
double GamepadEditorDeviceFrame::cornerRadius() const {
    const double shorter = std::min(spec.portraitScreenPoints.width(), spec.portraitScreenPoints.height());
    if (spec.frameStyle == GamepadEditorDeviceFrameStyle::homeButton)
        return std::clamp(shorter * 0.055, 28.0, 44.0);
    return std::clamp(shorter * 0.095, 34.0, 64.0);
}

// For the default frame this reads "Use the iPhone 17 Pro landscape frame and 874×402pt display
// canvas."
QString GamepadEditorDeviceFrame::canvasDescription() const {
    const QSizeF size = canvasSize();
    // Rounded like every displayed point value: halves away from zero.
    const auto whole = [](double value) { return QString::number(std::round(value) + 0.0, 'f', 0); };
    return QStringLiteral("Use the ") + spec.displayName + u' ' + rawValue(orientation) +
           QStringLiteral(" frame and ") + whole(size.width()) + u'\u00D7' + whole(size.height()) +
           QStringLiteral("pt display canvas.");
}

// The catalogue never changes, so its frames are made once; a document without a frame of its own asks for
// the default on every edit.
const std::vector<GamepadEditorDeviceFrame>& GamepadEditorDeviceFrame::all() {
    static const std::vector<GamepadEditorDeviceFrame> frames = [] {
        std::vector<GamepadEditorDeviceFrame> made;
        made.reserve(GamepadEditorDeviceSpec::catalog().size() * 2);
        for (const auto& spec : GamepadEditorDeviceSpec::catalog()) {
            made.push_back({spec, Orientation::landscape});
            made.push_back({spec, Orientation::portrait});
        }
        return made;
    }();
    return frames;
}

// Searches all() once and keeps the result. Should the default id ever leave the catalogue, the
// first model in landscape takes its place, so callers always get a frame.
GamepadEditorDeviceFrame GamepadEditorDeviceFrame::defaultFrame() {
    static const GamepadEditorDeviceFrame frame = [] {
        for (const auto& candidate : all()) {
            if (candidate.id() == defaultFrameID)
                return candidate;
        }
        return firstSpecFrame(Orientation::landscape);
    }();
    return frame;
}

// Splits the text from its end instead of building every frame id. "iphone-17-pro-landscape" has
// 23 characters; taking off the 9 of "landscape" and the hyphen leaves 13, the model id
// "iphone-17-pro". The comparison is exact, so other capitals or a trailing blank give false.
bool GamepadEditorDeviceFrame::isCatalogueFrameID(QStringView text) {
    for (const Orientation orientation : allCases<Orientation>()) {
        const std::string_view suffix = rawValueView(orientation);
        const QLatin1StringView orientationText(suffix.data(), qsizetype(suffix.size()));
        const qsizetype modelLength = text.size() - orientationText.size() - 1;
        // The length test has to come first: it keeps the index of the hyphen inside the text and
        // rules out an empty model id.
        if (modelLength <= 0 || !text.endsWith(orientationText) || text[modelLength] != u'-')
            continue;
        const QStringView model = text.first(modelLength);
        for (const auto& spec : GamepadEditorDeviceSpec::catalog()) {
            if (spec.id == model)
                return true;
        }
    }
    return false;
}

std::optional<GamepadEditorDeviceFrame> GamepadEditorDeviceFrame::resolve(
    const std::optional<QString>& storedID) {
    if (!storedID || text::trimmedBlanksAndLineBreaks(*storedID).isEmpty())
        return defaultFrame();
    // Parsing first also restores stored custom ids, which are in no list:
    // "custom-500x1000-landscape" is rebuilt from its two numbers and its orientation word.
    // Catalogue ids hold at most one number, so they pass on to the later steps.
    if (auto frame = parse(*storedID, std::nullopt))
        return frame;
    if (auto frame = legacyFrame(*storedID))
        return frame;
    for (const auto& frame : all()) {
        if (frame.id() == *storedID)
            return frame;
    }
    // The loosest search comes last, so an exact id is never decided by a name or alias.
    return lookup(*storedID, std::nullopt);
}

// The hint is used only when the text has no orientation word of its own. Unlike resolve(), blank
// text gives none here, not the default frame.
std::optional<GamepadEditorDeviceFrame> GamepadEditorDeviceFrame::lookup(QStringView text,
                                                                         std::optional<Orientation> hint) {
    const QString trimmed = text::trimmedBlanksAndLineBreaks(text);
    if (trimmed.isEmpty())
        return std::nullopt;
    if (auto frame = parse(trimmed, hint))
        return frame;
    if (auto frame = legacyFrame(trimmed))
        return frame;

    QString key = text::normalizedLookupKey(trimmed);
    // An orientation word alone picks the first model; without this, the word would be removed
    // further down and nothing would be left to search for.
    if (key == u"landscape")
        return firstSpecFrame(Orientation::landscape);
    if (key == u"portrait")
        return firstSpecFrame(Orientation::portrait);

    // Tries the full names with their orientation, both as an id and as the displayed title,
    // before the orientation word is taken off.
    for (const auto& frame : all()) {
        if (text::normalizedLookupKey(frame.id()) == key)
            return frame;
        if (text::normalizedLookupKey(
                QString(frame.spec.displayName + u' ' + deviceOrientationTitle(frame.orientation))) == key)
            return frame;
    }

    // Must be read before the words are removed from the key. The text wins over the hint, and
    // landscape is used when neither says anything.
    const Orientation orientation =
        deviceOrientationFromText(key).value_or(hint.value_or(Orientation::landscape));
    key.remove(QStringLiteral("landscape"));
    key.remove(QStringLiteral("portrait"));
    // Reached by text made only of orientation words, such as both of them together.
    if (key.isEmpty())
        return std::nullopt;

    // The first model with a fitting name wins, in catalogue order.
    for (const auto& spec : GamepadEditorDeviceSpec::catalog()) {
        QStringList names{spec.id, spec.displayName};
        names += spec.modelIdentifiers;
        names += spec.aliases;
        for (const QString& name : std::as_const(names)) {
            if (text::normalizedLookupKey(name) == key)
                return GamepadEditorDeviceFrame{spec, orientation};
        }
    }
    return std::nullopt;
}

// Keeps the digits and separators of the text and takes the first two numbers as width and height.
// "1000 × 500" gives 1000 and 500, while "iPhone 17 Pro" holds only 17 and gives none, which lets
// callers go on to a search by name.
std::optional<GamepadEditorDeviceFrame> GamepadEditorDeviceFrame::parse(QStringView text,
                                                                        std::optional<Orientation> hint) {
    QString lowered = text::trimmedBlanksAndLineBreaks(text);
    if (lowered.isEmpty())
        return std::nullopt;
    lowered = lowered.toLower();
    lowered.replace(u'\u00D7', u'x');
    // The orientation word has to be found now, because the rewriting below turns its letters into
    // blanks.
    const auto orientation = deviceOrientationFromText(text::normalizedLookupKey(lowered));

    QString rewritten;
    rewritten.reserve(lowered.size());
    for (QChar c : std::as_const(lowered)) {
        if (c.isDigit() || c == u'.')
            rewritten += c;
        else if (c == u'x' || c == u',' || c == u':')
            rewritten += u'x';
        else
            rewritten += u' ';
    }

    // Pieces that are no number, such as a lone "." or "1.2.3", are skipped. Numbers after the
    // second are ignored, so "390x844x3" gives 390 and 844; both loops have to stop for that.
    std::vector<double> numbers;
    for (const QString& piece : rewritten.split(u' ', Qt::SkipEmptyParts)) {
        for (const QString& part : piece.split(u'x', Qt::SkipEmptyParts)) {
            bool ok = false;
            const double number = part.toDouble(&ok);
            if (ok)
                numbers.push_back(number);
            if (numbers.size() == 2)
                break;
        }
        if (numbers.size() == 2)
            break;
    }
    if (numbers.size() < 2)
        return std::nullopt;
    // An orientation in the text beats the hint. The result can still be none, for example when a
    // side is 1 or less.
    return GamepadEditorDeviceSpec::custom(numbers[0], numbers[1], orientation ? orientation : hint);
}

std::optional<GamepadEditorDeviceFrame> GamepadEditorDeviceFrame::legacyFrame(QStringView text) {
    const QString key = text::normalizedLookupKey(text);
    if (key == u"iphone17prolandscape")
        return firstSpecFrame(Orientation::landscape);
    if (key == u"iphone17proportrait")
        return firstSpecFrame(Orientation::portrait);
    return std::nullopt;
}

// A known model identifier decides at once and the sizes are not looked at. An absent, blank or
// unknown one falls through to the sizes.
std::optional<GamepadEditorDeviceFrame> GamepadEditorDeviceFrame::matching(
    const ControllerClientDeviceInfo& device, Orientation orientation) {
    const auto& catalog = GamepadEditorDeviceSpec::catalog();
    if (device.modelIdentifier) {
        const QString identifier = text::trimmedBlanksAndLineBreaks(*device.modelIdentifier);
        if (!identifier.isEmpty()) {
            for (const auto& spec : catalog) {
                if (spec.modelIdentifiers.contains(identifier, Qt::CaseSensitive))
                    return GamepadEditorDeviceFrame{spec, orientation};
            }
        }
    }

    // Sorted into short and long side because the report may come from a phone held either way,
    // while the catalogue is in portrait.
    const double screenShort = std::min(device.screenBoundsWidth, device.screenBoundsHeight);
    const double screenLong = std::max(device.screenBoundsWidth, device.screenBoundsHeight);
    const double nativeShort = std::min(device.nativeBoundsWidth, device.nativeBoundsHeight);
    const double nativeLong = std::max(device.nativeBoundsWidth, device.nativeBoundsHeight);

    // Models can share a size in points and differ in pixels. For 414×896 points the iPhone 11 Pro
    // Max is remembered first, but 828×1792 pixels then select the iPhone 11. If no pixel size
    // fits, the remembered model is used; models equal in both go to the earlier entry.
    const GamepadEditorDeviceSpec* firstCandidate = nullptr;
    for (const auto& spec : catalog) {
        // The closest point sizes in the catalogue, 428×926 and 430×932, are 6 apart in height, so
        // a tolerance of 1.5 cannot confuse them.
        const bool pointsMatch =
            std::abs(spec.portraitScreenPoints.width() - screenShort) <= pointTolerance &&
            std::abs(spec.portraitScreenPoints.height() - screenLong) <= pointTolerance;
        if (!pointsMatch)
            continue;
        if (!firstCandidate)
            firstCandidate = &spec;
        if (nativeMatches(spec, nativeShort, nativeLong))
            return GamepadEditorDeviceFrame{spec, orientation};
    }
    if (firstCandidate)
        return GamepadEditorDeviceFrame{*firstCandidate, orientation};

    // Only reached when the points fit no model; the pixels alone then decide.
    for (const auto& spec : catalog) {
        if (nativeMatches(spec, nativeShort, nativeLong))
            return GamepadEditorDeviceFrame{spec, orientation};
    }
    return std::nullopt;
}

// Covers the same two parts that equality compares, so equal frames hash equally.
size_t qHash(const GamepadEditorDeviceFrame& frame, size_t seed) noexcept {
    return ::qHash(rawValue(frame.orientation), qHash(frame.spec, seed));
}

}  // namespace tavelo

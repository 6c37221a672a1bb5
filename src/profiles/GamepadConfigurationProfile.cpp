/*
 * Builds, normalises and edits keypad setups, and converts them to and from JSON. An edit stores
 * its document twice, as the main document and as the variant for its orientation, and reading an
 * orientation falls back to the main document when it has no variant. Encoding goes through one
 * function that takes the document writer as a parameter, so a full encoding and a skeleton with
 * empty documents have the same keys. The skeleton's text can then be filled with separately
 * written document texts, which must be done with the same setup.
 */
#include "profiles/GamepadConfigurationProfile.h"

#include <array>

#include "model/GamepadCustomizationNormalizedCoding.h"
#include "model/style/GamepadEditorDeviceFrame.h"
#include "profiles/GamepadConfigurationProfileWriting.h"
#include "protocol/coding/JsonListText.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

// An absent variant stays absent instead of becoming a default document, because absence is what
// sends customizationForOrientation to the main document.
std::optional<GamepadCustomization> normalizedDocument(const std::optional<GamepadCustomization>& document) {
    if (!document)
        return std::nullopt;
    return document->normalized();
}

std::optional<GamepadProfileLaunchTarget> normalizedTarget(
    const std::optional<GamepadProfileLaunchTarget>& target) {
    if (!target)
        return std::nullopt;
    return target->normalized();
}

}  // namespace

QString normalizedGamepadProfileName(const QString& name) {
    return trimmedNonEmpty(name).value_or(QStringLiteral("Untitled"));
}

GamepadEditorDeviceOrientation GamepadConfigurationProfile::orientationOf(
    const GamepadCustomization& document) {
    const auto frame = GamepadEditorDeviceFrame::resolve(document.deviceCanvas.frameID);
    return (frame ? *frame : GamepadEditorDeviceFrame::defaultFrame()).orientation;
}

GamepadConfigurationProfile GamepadConfigurationProfile::make(
    const QUuid& id, const QString& name, const GamepadCustomization& customization,
    const std::optional<GamepadCustomization>& landscape, const std::optional<GamepadCustomization>& portrait,
    GamepadProfileOutputMode outputMode, const std::optional<GamepadProfileLaunchTarget>& launchTarget,
    qint64 updatedAt) {
    GamepadConfigurationProfile profile;
    // Default construction has already drawn a random id; the caller's id replaces it.
    profile.id = id;
    profile.name = name;
    profile.customization = customization.normalized();
    profile.landscapeCustomization = normalizedDocument(landscape);
    profile.portraitCustomization = normalizedDocument(portrait);
    profile.outputMode = outputMode;
    profile.launchTarget = normalizedTarget(launchTarget);
    profile.updatedAt = updatedAt;
    return profile;
}

GamepadConfigurationProfile GamepadConfigurationProfile::withoutTimestamps() const {
    GamepadConfigurationProfile result = *this;
    result.updatedAt = 0;
    result.customization.updatedAt = 0;
    // The list holds pointers so that the zeros reach the result's own variants; a list of values
    // would clear copies.
    for (std::optional<GamepadCustomization>* layout :
         {&result.landscapeCustomization, &result.portraitCustomization}) {
        if (*layout)
            (*layout)->updatedAt = 0;
    }
    return result;
}

GamepadConfigurationProfile GamepadConfigurationProfile::normalized() const {
    // Copying first carries over the id, output mode and time stamp, which normalising leaves
    // alone.
    GamepadConfigurationProfile result = *this;
    result.normalizeName();
    result.customization = customization.normalized();
    result.landscapeCustomization = normalizedDocument(landscapeCustomization);
    result.portraitCustomization = normalizedDocument(portraitCustomization);
    result.launchTarget = normalizedTarget(launchTarget);
    return result;
}

bool GamepadConfigurationProfile::normalizeName() {
    QString normalizedName = normalizedGamepadProfileName(name);
    // "Pad" returns false and stays untouched, while " Pad " is stored as "Pad" and returns true.
    // An empty name counts as a change too, since it becomes "Untitled".
    if (normalizedName == name)
        return false;
    name = std::move(normalizedName);
    return true;
}

bool GamepadConfigurationProfile::hasCustomizationForOrientation(
    GamepadEditorDeviceOrientation orientation) const {
    // Whatever is not landscape counts as portrait, the same split the getter and the setter below
    // use.
    return orientation == GamepadEditorDeviceOrientation::landscape ? landscapeCustomization.has_value()
                                                                    : portraitCustomization.has_value();
}

GamepadCustomization GamepadConfigurationProfile::customizationForOrientation(
    GamepadEditorDeviceOrientation orientation) const {
    const auto& variant = orientation == GamepadEditorDeviceOrientation::landscape ? landscapeCustomization
                                                                                   : portraitCustomization;
    // The colour scheme is taken from the main document as stored, so a variant saved as dark
    // under a light main document comes back light. It is assigned after the first normalising and
    // from a document not normalised here, hence the second pass on return.
    GamepadCustomization document = (variant ? *variant : customization).normalized();
    document.colorSchemePreference = customization.colorSchemePreference;
    return document.normalized();
}

void GamepadConfigurationProfile::setCustomizationForOrientation(const GamepadCustomization& document,
                                                                 GamepadEditorDeviceOrientation orientation) {
    // Must be read before the main document is overwritten below. It comes from the old document's
    // frame, not from which variants exist.
    const GamepadEditorDeviceOrientation previousOrientation = orientationOf(customization);
    // Example: the main document is landscape, there are no variants, and a portrait document
    // comes in. The old main document becomes the landscape variant, then the new one becomes both
    // main document and portrait variant. Had a landscape variant existed, it would be kept as it
    // is and the old main document simply replaced.
    if (previousOrientation != orientation && !hasCustomizationForOrientation(previousOrientation)) {
        if (previousOrientation == GamepadEditorDeviceOrientation::landscape)
            landscapeCustomization = customization;
        else
            portraitCustomization = customization;
    }
    customization = document;
    // The slot follows the argument, while the next call works out the previous orientation from
    // the document's frame. The two have to agree for the right slot to be kept then.
    if (orientation == GamepadEditorDeviceOrientation::landscape)
        landscapeCustomization = customization;
    else
        portraitCustomization = customization;
}

}  // namespace tavelo

using namespace tavelo;
using namespace tavelo::json;

namespace {
std::optional<GamepadCustomization> normalizedDocumentOrNone(
    const std::optional<GamepadCustomization>& document) {
    if (!document)
        return std::nullopt;
    return document->normalized();
}
}  // namespace

GamepadConfigurationProfile JsonCodec<GamepadConfigurationProfile>::decode(const QJsonValue& value,
                                                                           const JsonPath& path) {
    const ObjectReader reader(value, path);
    GamepadConfigurationProfile profile;
    // Without a stored id, decoding the same JSON twice gives two setups that compare unequal.
    profile.id = reader.optional<QUuid>(QLatin1StringView("id")).value_or(QUuid::createUuid());
    // The fallback covers a missing key, not a blank value: a stored "  " stays until
    // normalizeName runs.
    profile.name = reader.valueOr<QString>(QLatin1StringView("name"), QStringLiteral("Untitled"));
    profile.customization = reader
                                .valueOr<GamepadCustomization>(QLatin1StringView("customization"),
                                                               GamepadCustomization::defaultValue())
                                .normalized();
    profile.landscapeCustomization = normalizedDocumentOrNone(
        reader.optional<GamepadCustomization>(QLatin1StringView("landscapeCustomization")));
    profile.portraitCustomization = normalizedDocumentOrNone(
        reader.optional<GamepadCustomization>(QLatin1StringView("portraitCustomization")));
    profile.outputMode = reader.valueOr<GamepadProfileOutputMode>(QLatin1StringView("outputMode"),
                                                                  GamepadProfileOutputMode::custom);
    if (auto target = reader.optional<GamepadProfileLaunchTarget>(QLatin1StringView("launchTarget")))
        profile.launchTarget = target->normalized();
    // A stored 0 is kept as 0; the clock is read only when the key gives no value.
    if (auto updatedAt = reader.optional<qint64>(QLatin1StringView("updatedAt")))
        profile.updatedAt = *updatedAt;
    else
        profile.updatedAt = SystemClock().millisecondsSince1970();
    return profile;
}

QJsonValue JsonCodec<GamepadConfigurationProfile>::encode(const GamepadConfigurationProfile& profile) {
    return encodeGamepadConfigurationProfile(profile, [](const GamepadCustomization& document) {
        // The function called here expects a normalised document, and setups may hold documents
        // stored as given, for example by setCustomizationForOrientation.
        return encodeNormalizedGamepadCustomization(document.normalized());
    });
}

// The empty objects are placeholders for fillGamepadProfileDocuments. An absent variant gets no
// key, so a variant added between the two calls would have no placeholder to fill.
QJsonValue tavelo::encodeGamepadConfigurationProfileSkeleton(const GamepadConfigurationProfile& profile) {
    return encodeGamepadConfigurationProfile(
        profile, [](const GamepadCustomization&) { return QJsonValue(QJsonObject()); });
}

void tavelo::fillGamepadProfileDocuments(QByteArray& text, const GamepadConfigurationProfile& profile,
                                         const GamepadDocumentTextWriter& documentText) {
    // In the order the keys are written; filled from the last, so no search meets a text put in before.
    const std::array<std::pair<QLatin1StringView, const GamepadCustomization*>, 3> documents{{
        {QLatin1StringView("customization"), &profile.customization},
        {QLatin1StringView("landscapeCustomization"),
         profile.landscapeCustomization ? &*profile.landscapeCustomization : nullptr},
        {QLatin1StringView("portraitCustomization"),
         profile.portraitCustomization ? &*profile.portraitCustomization : nullptr},
    }};
    // Starts without a limit. Afterwards it holds the place of the last fill, and the next search
    // stays ahead of it: portrait first, then landscape, then the main document, with absent
    // variants skipped.
    qsizetype before = -1;
    for (auto document = documents.rbegin(); document != documents.rend(); ++document) {
        if (!document->second)
            continue;
        QByteArray written;
        try {
            written = documentText(document->first, *document->second);
        } catch (const JsonEncodingError& error) {
            // Adds the document's key to the error, so a failure in a variant can be told from one
            // in the main document. Documents later in the order are already in the text by then,
            // so after a throw it is only partly filled.
            throw error.under(document->first);
        }
        before = fillEmptyObject(text, document->first, written, before);
        // A negative result means no empty object was found under the key, as when the text was
        // not made from this setup's skeleton.
        if (before < 0)
            throw JsonEncodingError(QStringLiteral("the setup's text has no place for its documents"));
    }
}

QJsonValue tavelo::encodeGamepadConfigurationProfile(const GamepadConfigurationProfile& profile,
                                                     const GamepadDocumentWriter& writeDocument) {
    ObjectWriter writer;
    // Documents are handed over as stored, so normalising them is up to writeDocument. The launch
    // target is normalised in this function instead, which covers the skeleton as well.
    const auto setDocument = [&](QLatin1StringView key, const GamepadCustomization& document) {
        try {
            writer.setRaw(key, writeDocument(document));
        } catch (const JsonEncodingError& error) {
            throw error.under(key);
        }
    };
    writer.set(QLatin1StringView("id"), profile.id);
    writer.set(QLatin1StringView("name"), profile.name);
    setDocument(QLatin1StringView("customization"), profile.customization);
    if (profile.landscapeCustomization)
        setDocument(QLatin1StringView("landscapeCustomization"), *profile.landscapeCustomization);
    if (profile.portraitCustomization)
        setDocument(QLatin1StringView("portraitCustomization"), *profile.portraitCustomization);
    writer.set(QLatin1StringView("outputMode"), profile.outputMode);
    if (profile.launchTarget)
        writer.set(QLatin1StringView("launchTarget"), profile.launchTarget->normalized());
    writer.set(QLatin1StringView("updatedAt"), profile.updatedAt);
    return writer.take();
}

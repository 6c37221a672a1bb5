/*
 * Keeps a keypad document consistent: the button layouts, label overrides and custom controls are
 * the sources, and the elements are rebuilt from them. normalized() cleans the sources first and
 * then has migrate() build the elements, which takes only identifiers, legacy slots and bindings
 * from the stored ones. The element lookups search a fresh normalised copy, so they also work on a
 * document that was just decoded. Decoding leaves the document as read, while encoding takes the
 * elements and the two libraries from a normalised copy.
 */
#include "model/GamepadCustomization.h"

#include <QHash>
#include <QSet>
#include <algorithm>

#include "model/ControlLabel.h"
#include "model/GamepadCustomizationNormalizedCoding.h"
#include "model/NormalizedCoding.h"
#include "protocol/coding/TextRules.h"

namespace tavelo {

namespace {

// An absent value stays absent rather than turning into a default, so "not set" survives
// normalisation.
template <class T>
std::optional<T> normalizedOptional(const std::optional<T>& value) {
    if (!value)
        return std::nullopt;
    return value->normalized();
}

// A label that cleans to nothing is dropped, which puts the button back on its default label. The
// source map is walked in key order, so the end of the result is the right hint for each
// insertion.
std::map<GameButton, QString> normalizedLabelOverrides(const std::map<GameButton, QString>& overrides) {
    std::map<GameButton, QString> result;
    for (const auto& [button, text] : overrides) {
        // Cut and trimmed again, so a cut that ends on a blank does not change at the next normalisation.
        QString label = normalizedControlLabel(text);
        if (!label.isEmpty())
            result.emplace_hint(result.end(), button, std::move(label));
    }
    return result;
}

// A layout that is the default once normalised is left out. Nothing is lost, because layout() and
// migrate() read a missing entry as the default, and two documents that differ only in such an
// entry compare equal.
std::map<GameButton, GamepadButtonCustomization> normalizedButtonCustomizations(
    const std::map<GameButton, GamepadButtonCustomization>& layouts) {
    std::map<GameButton, GamepadButtonCustomization> result;
    for (const auto& [button, layout] : layouts) {
        GamepadButtonCustomization normalized = layout.normalized();
        if (!normalized.isDefault())
            result.emplace_hint(result.end(), button, std::move(normalized));
    }
    return result;
}

// Keeps the controls in list order, the first of those sharing an identifier winning, within a
// limit for each analog kind and one for the whole list. Order therefore decides which controls
// survive when there are too many.
std::vector<GamepadCustomButton> normalizedCustomButtons(const std::vector<GamepadCustomButton>& controls) {
    std::vector<GamepadCustomButton> result;
    result.reserve(std::min(controls.size(), GamepadCustomization::maximumCustomControls));
    QSet<QUuid> seen;
    int trackpads = 0, triggers = 0, joysticks = 0;
    for (const GamepadCustomButton& stored : controls) {
        GamepadCustomButton control = stored.normalized();
        // A control dropped for its kind's limit still claims its identifier, so a later copy of it goes.
        if (seen.contains(control.id))
            continue;
        seen.insert(control.id);
        switch (control.controlKind) {
            case GamepadCustomControlKind::trackpad:
                // `continue` here moves on to the next control, not just out of the switch, so a
                // control over its kind's limit is not added and takes no room in the overall
                // count.
                if (trackpads >= GamepadCustomization::maximumTrackpads)
                    continue;
                ++trackpads;
                break;
            case GamepadCustomControlKind::trigger:
                if (triggers >= GamepadCustomization::maximumTriggers)
                    continue;
                ++triggers;
                break;
            case GamepadCustomControlKind::joystick:
                if (joysticks >= GamepadCustomization::maximumJoysticks)
                    continue;
                ++joysticks;
                break;
            case GamepadCustomControlKind::button:
                break;
        }
        result.push_back(std::move(control));
        // Only controls that were kept count. The test follows the push, so the list stops at
        // exactly the maximum and the remaining controls are not looked at.
        if (result.size() == GamepadCustomization::maximumCustomControls)
            break;
    }
    return result;
}

// Two absent colours are the same and an absent one differs from any that is set, even if the set
// one looks like the default.
bool sameNormalizedColor(const std::optional<GamepadRGBAColor>& a, const std::optional<GamepadRGBAColor>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || a->normalized() == b->normalized();
}

bool sameNormalizedFill(const std::optional<GamepadFillStyle>& a, const std::optional<GamepadFillStyle>& b) {
    if (a.has_value() != b.has_value())
        return false;
    return !a || a->normalized() == b->normalized();
}

}  // namespace

// The element of a normalised custom control: its own label, else its slot's label; everything but the
// identity, legacy slot and bindings comes from the control.
KeypadElement GamepadCustomization::customElement(const GamepadCustomButton& control,
                                                  const KeypadElement* existing,
                                                  std::optional<GameButton> legacySlot) const {
    KeypadElement element;
    element.id = control.id;
    const QString ownLabel = normalizedControlLabel(control.label);
    element.label =
        !ownLabel.isEmpty()
            ? ownLabel
            : labelOverride(control.mappedButton).value_or(defaultKeypadLabel(control.mappedButton));
    element.kind = control.controlKind;
    element.layout = control.layout;
    element.joystickMapping = control.joystickMapping;
    element.joystickOutputSettings = control.joystickOutputSettings;
    element.triggerSettings = control.triggerSettings;
    element.trackpadSettings = control.trackpadSettings;
    element.legacySlot = legacySlot;
    // A custom control has no fields for bindings, so the element is their only home; without this
    // copy they would be lost whenever the element is rebuilt.
    if (existing) {
        element.output = existing->output;
        element.partOutputs = existing->partOutputs;
    }
    return element.normalized();
}

// Rebuilds one element from its control without touching the others: an element with the same
// identifier is replaced where it stands, otherwise the new one goes to the end. customButtons is
// not changed here, and normalized() rebuilds the elements from that list, so the control has to
// be in it too or its element disappears at the next normalisation.
void GamepadCustomization::upsertCustomElement(const GamepadCustomButton& stored, bool takeSlotAsLegacySlot) {
    const GamepadCustomButton control = stored.normalized();
    const auto first = std::find_if(elements.begin(), elements.end(),
                                    [&](const KeypadElement& e) { return e.id == control.id; });
    const auto index = std::size_t(first - elements.begin());
    std::optional<KeypadElement> existing;
    if (first != elements.end())
        existing = first->normalized();
    // With the flag set the control's own slot is recorded; otherwise the earlier element's legacy
    // slot is carried over, and an element that is new gets none.
    const std::optional<GameButton> legacySlot = takeSlotAsLegacySlot
                                                     ? std::optional(control.mappedButton)
                                                     : (existing ? existing->legacySlot : std::nullopt);
    KeypadElement element = customElement(control, existing ? &*existing : nullptr, legacySlot);
    if (index < elements.size())
        elements.replace(index, std::move(element));
    else
        elements.push_back(std::move(element));
}

// The order matters: migrate() and allControlIdentities() walk this list, so it is also the order
// of the built-in elements, and it decides which button keeps an identifier that two of them
// share.
const std::array<GameButton, 10>& GamepadCustomization::builtInButtons() {
    static constexpr std::array<GameButton, 10> buttons{
        GameButton::up,     GameButton::down, GameButton::left,  GameButton::right, GameButton::jump,
        GameButton::attack, GameButton::dash, GameButton::focus, GameButton::map,   GameButton::pause};
    return buttons;
}

GamepadCustomization GamepadCustomization::makeDefaultKeypad() {
    // Built once: the blank setups share its layouts until each is edited.
    static const GamepadCustomization blank = [] {
        // With the built-in buttons hidden and no custom controls, migrate() has nothing to build,
        // so the blank keypad has no elements.
        GamepadCustomization document;
        for (const GameButton button : builtInButtons()) {
            GamepadButtonCustomization hidden;
            hidden.isHidden = true;
            document.setLayout(hidden, button);
        }
        return document.normalized();
    }();
    return blank;
}

// ---- Normalisation -----------------------------------------------------------------------------------

QString GamepadCustomization::canonicalFrameID() const {
    return deviceCanvas.canonicalFrameID();
}

// Trims on reading because the overrides may not be normalised yet. An override of blanks counts
// as none, so callers fall through to the default label instead of showing an empty one.
std::optional<QString> GamepadCustomization::labelOverride(GameButton button) const {
    const auto found = labelOverrides.find(button);
    if (found == labelOverrides.end())
        return std::nullopt;
    QString trimmed = text::trimmedBlanksAndLineBreaks(found->second);
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Built-in buttons come first, then custom controls in list order. Hidden ones are included,
// unlike in the elements, so design metadata can still refer to a button that is hidden for now.
std::vector<GamepadControlIdentity> GamepadCustomization::allControlIdentities() const {
    std::vector<GamepadControlIdentity> identities;
    identities.reserve(builtInButtons().size() + customButtons.size());
    for (const GameButton button : builtInButtons())
        identities.push_back(GamepadControlIdentity::builtin(button));
    for (const GamepadCustomButton& control : customButtons)
        identities.push_back(GamepadControlIdentity::custom(control.id));
    return identities;
}

// The caller passes the flag because it decides how legacy slots are filled, and `elements` may no
// longer be what was stored by the time this runs.
std::vector<KeypadElement> GamepadCustomization::migrateLegacyControls(bool storedElementsWereEmpty) const {
    return migrate(elements, storedElementsWereEmpty);
}

// Builds the element list from the sources: visible built-in buttons first, then custom controls.
// A stored element is only consulted for its identifier, legacy slot and bindings, while label,
// kind and layout come from the sources. A stored element that matches no source is therefore
// dropped.
std::vector<KeypadElement> GamepadCustomization::migrate(const KeypadElementList& stored,
                                                         bool storedElementsWereEmpty) const {
    // Later stored elements win, as the phone's own lookup does. The maps hold positions in
    // `normalizedStored`.
    std::vector<KeypadElement> normalizedStored;
    normalizedStored.reserve(stored.size());
    QHash<QUuid, std::size_t> byID;
    std::map<GameButton, std::size_t> byButton;
    for (const KeypadElement& element : stored) {
        normalizedStored.push_back(element.normalized());
        const std::size_t index = normalizedStored.size() - 1;
        // Both indexes use the normalised copy, because that is the element whose fields are read
        // later. An element with a built-in button is entered in both, so it can be found by
        // button or by identifier.
        if (normalizedStored.back().builtInButton)
            byButton.insert_or_assign(*normalizedStored.back().builtInButton, index);
        byID.insert(normalizedStored.back().id, index);
    }

    std::vector<KeypadElement> result;
    result.reserve(builtInButtons().size() + customButtons.size());
    QSet<QUuid> used;

    for (const GameButton button : builtInButtons()) {
        const auto stored = buttonCustomizations.find(button);
        const GamepadButtonCustomization layout = stored == buttonCustomizations.end()
                                                      ? GamepadButtonCustomization::defaultValue()
                                                      : stored->second.normalized();
        // A hidden button yields no element, so a stored identifier and bindings for it are not
        // carried into the result either.
        if (layout.isHidden)
            continue;
        // The pointer stays valid because normalizedStored does not grow after the loop above.
        const auto found = byButton.find(button);
        const KeypadElement* existing = found == byButton.end() ? nullptr : &normalizedStored[found->second];
        // A stored element whose identifier another button already took is treated as absent: the
        // button then gets its fixed identifier now rather than only at the next normalisation.
        if (existing && used.contains(existing->id))
            existing = nullptr;
        // Example: stored elements for up and down share one identifier. up comes first and keeps
        // it; down is then treated as having no stored element and gets its fixed identifier,
        // without the bindings of the shared one.
        const QUuid id = existing ? existing->id : KeypadElement::builtInElementID(button);
        // The fixed identifier can be taken as well, if an earlier button's stored element carries
        // it; the button then gets no element, since identifiers in the result must be unique.
        if (used.contains(id))
            continue;
        used.insert(id);

        KeypadElement element;
        element.id = id;
        element.label = labelOverride(button).value_or(defaultKeypadLabel(button));
        element.kind = GamepadCustomControlKind::button;
        element.layout = layout;
        element.builtInButton = button;
        // A stored legacy slot wins; without one the button stands for itself, so a built-in
        // element is never left without a slot here.
        element.legacySlot = existing && existing->legacySlot ? existing->legacySlot : button;
        if (existing) {
            element.output = existing->output;
            element.partOutputs = existing->partOutputs;
        }
        result.push_back(element.normalized());
    }

    for (const GamepadCustomButton& stored : customButtons) {
        const GamepadCustomButton control = stored.normalized();
        const auto found = byID.constFind(control.id);
        const KeypadElement* existing = found == byID.constEnd() ? nullptr : &normalizedStored[found.value()];
        // Covers an identifier taken by a built-in button as well as by an earlier custom control;
        // in either case the one already placed wins.
        if (used.contains(control.id))
            continue;
        used.insert(control.id);

        // Example for a control mapped to custom3: if no elements were stored, its legacy slot
        // becomes custom3. If elements were stored but none has its identifier, it gets no legacy
        // slot, and a stored element without one stays without.
        const std::optional<GameButton> legacySlot = storedElementsWereEmpty
                                                         ? std::optional(control.mappedButton)
                                                         : (existing ? existing->legacySlot : std::nullopt);
        result.push_back(customElement(control, existing, legacySlot));
    }
    // Hidden buttons leave reserved room unused (all of it in a blank keypad); every stored document
    // would carry it.
    result.shrink_to_fit();
    return result;
}

// The order of steps matters. migrate() runs on `result`, so the label overrides, layouts and
// custom controls must already be in place there, while the stored elements are handed over from
// this document. The identities for the design metadata are also taken from `result`, so they
// leave out custom controls that were dropped as duplicates or over a limit.
GamepadCustomization GamepadCustomization::normalized() const {
    GamepadCustomization result;
    result.layoutMode = layoutMode;
    result.controlScale = controlScale;
    result.colorSchemePreference = colorSchemePreference;
    result.deviceCanvas = deviceCanvas.normalized();
    result.backgroundLightColor = normalizedOptional(backgroundLightColor);
    result.backgroundDarkColor = normalizedOptional(backgroundDarkColor);
    result.backgroundFillStyle = normalizedOptional(backgroundFillStyle);
    result.backgroundLightFillStyle = normalizedOptional(backgroundLightFillStyle);
    result.backgroundDarkFillStyle = normalizedOptional(backgroundDarkFillStyle);
    result.accentStyle = accentStyle;
    result.showsButtonLabels = showsButtonLabels;
    result.labelOverrides = normalizedLabelOverrides(labelOverrides);
    result.buttonCustomizations = normalizedButtonCustomizations(buttonCustomizations);
    // A document normalised before keeps sharing its layouts with its copies.
    if (result.buttonCustomizations == buttonCustomizations)
        result.buttonCustomizations = buttonCustomizations;
    result.customButtons = normalizedCustomButtons(customButtons);
    // Migration reads the stored elements beside the sources normalised above.
    result.elements = result.migrate(elements, elements.empty());
    // A document normalised before keeps sharing its elements with its copies.
    if (result.elements == elements)
        result.elements = elements;
    result.styleLibrary.styles = styleLibrary.normalized();
    result.assetLibrary.assets = assetLibrary.normalized();
    if (designMetadata)
        result.designMetadata = designMetadata->normalized(result.allControlIdentities());
    result.updatedAt = updatedAt;
    return result;
}

// ---- Queries -----------------------------------------------------------------------------------------

GamepadButtonCustomization GamepadCustomization::layout(GameButton button) const {
    const auto found = buttonCustomizations.find(button);
    return found == buttonCustomizations.end() ? GamepadButtonCustomization::defaultValue()
                                               : found->second.normalized();
}

QString GamepadCustomization::displayLabel(GameButton button) const {
    return labelOverride(button).value_or(defaultKeypadLabel(button));
}

QString GamepadCustomization::resolvedLabel(GameButton button, const std::optional<QString>& fallback) const {
    return resolvedControlLabel(button, labelOverride(button), fallback);
}

// Looks only at placement, size, rotation, shape and visibility; colours and labels do not count.
// A hidden built-in button counts as a change, while a hidden custom control does not, as it adds
// nothing to the keypad.
bool GamepadCustomization::hasCustomLayout() const {
    constexpr double tolerance = 0.001;
    if (!elements.empty())
        return true;
    for (const GamepadCustomButton& control : customButtons) {
        if (!control.layout.isHidden)
            return true;
    }
    for (const auto& [button, stored] : buttonCustomizations) {
        const GamepadButtonCustomization layout = stored.normalized();
        // A centre counts as soon as it is set, wherever it is. The scales and the rotation have a
        // tolerance: a width scale of 1.0005 is off by 0.0005 and passes as unchanged, while 1.002
        // counts as custom.
        if (layout.centerX || layout.centerY || std::abs(layout.widthScale - 1) >= tolerance ||
            std::abs(layout.heightScale - 1) >= tolerance || std::abs(layout.rotationDegrees) >= tolerance ||
            layout.shape || layout.isHidden)
            return true;
    }
    return false;
}

// Each call normalises the whole document, so a caller with many lookups does better to normalise
// once and search that copy. The loop runs over a member of the returned temporary, which keeps
// the copy alive until the loop ends; the element is returned by value because the copy is gone
// afterwards.
std::optional<KeypadElement> GamepadCustomization::element(const QUuid& id) const {
    for (const KeypadElement& element : normalized().elements) {
        if (element.id == id)
            return element;
    }
    return std::nullopt;
}

std::optional<KeypadElement> GamepadCustomization::elementForIdentity(
    const GamepadControlIdentity& identity) const {
    const auto button = identity.button();
    const auto uuid = identity.uuid();
    for (const KeypadElement& element : normalized().elements) {
        // Both sides of the first comparison are optional, and two empty optionals are equal.
        // Without the `button &&` test an identity that names no button would match the first
        // custom element.
        if ((button && element.builtInButton == button) || (uuid && element.id == *uuid))
            return element;
    }
    return std::nullopt;
}

std::optional<QUuid> GamepadCustomization::elementID(const GamepadControlIdentity& identity) const {
    if (auto element = elementForIdentity(identity))
        return element->id;
    return std::nullopt;
}

// The reverse of elementID(). A built-in element is named by its button and not by its identifier,
// since a stored element may carry an identifier other than the fixed one.
std::optional<GamepadControlIdentity> GamepadCustomization::controlIdentity(const QUuid& elementID) const {
    const auto found = element(elementID);
    if (!found)
        return std::nullopt;
    if (found->builtInButton)
        return GamepadControlIdentity::builtin(*found->builtInButton);
    return GamepadControlIdentity::custom(found->id);
}

// Gives the lowest slot that no custom control uses, hidden controls included: with custom1 and
// custom3 in use the answer is custom2, and with all eight in use there is none. Stepping through
// the numbers relies on custom1 to custom8 being consecutive in the enum.
std::optional<GameButton> GamepadCustomization::nextFreeCustomSlot() const {
    for (int slot = int(GameButton::custom1); slot <= int(GameButton::custom8); ++slot) {
        const auto button = GameButton(slot);
        const bool taken =
            std::any_of(customButtons.begin(), customButtons.end(),
                        [&](const GamepadCustomButton& c) { return c.mappedButton == button; });
        if (!taken)
            return button;
    }
    return std::nullopt;
}

bool containsControlIdentity(const GamepadControlIdentity& identity,
                             const std::vector<GamepadControlIdentity>& identities) {
    return std::find(identities.begin(), identities.end(), identity) != identities.end();
}

// ---- Copies and comparison ---------------------------------------------------------------------------

GamepadCustomization GamepadCustomization::withUpdatedTimestamp(const Clock& clock) const {
    GamepadCustomization result = normalized();
    result.updatedAt = clock.millisecondsSince1970();
    return result;
}

// Compares what the documents mean rather than how they are stored: values are normalised first,
// and updatedAt is left out, so a copy that differs only in its timestamp has the same content.
// The cheap fields come first, so many differing documents are told apart before two full
// normalised copies are made.
bool GamepadCustomization::hasSameContent(const GamepadCustomization& other) const {
    if (layoutMode != other.layoutMode || controlScale != other.controlScale ||
        colorSchemePreference != other.colorSchemePreference)
        return false;
    if (canonicalFrameID() != other.canonicalFrameID())
        return false;
    if (!sameNormalizedColor(backgroundLightColor, other.backgroundLightColor) ||
        !sameNormalizedColor(backgroundDarkColor, other.backgroundDarkColor))
        return false;
    if (!sameNormalizedFill(backgroundFillStyle, other.backgroundFillStyle) ||
        !sameNormalizedFill(backgroundLightFillStyle, other.backgroundLightFillStyle) ||
        !sameNormalizedFill(backgroundDarkFillStyle, other.backgroundDarkFillStyle))
        return false;
    if (accentStyle != other.accentStyle || showsButtonLabels != other.showsButtonLabels)
        return false;
    const GamepadCustomization a = normalized();
    const GamepadCustomization b = other.normalized();
    return a.labelOverrides == b.labelOverrides && a.buttonCustomizations == b.buttonCustomizations &&
           a.customButtons == b.customButtons && a.elements == b.elements &&
           a.designMetadata == b.designMetadata && a.styleLibrary.styles == b.styleLibrary.styles &&
           a.assetLibrary.assets == b.assetLibrary.assets;
}

}  // namespace tavelo

namespace tavelo::json {

namespace {

// Reading and writing share these names, so a key cannot be renamed for one and not the other.
constexpr QLatin1StringView kLayoutMode("layoutMode"), kControlScale("controlScale"),
    kColorSchemePreference("colorSchemePreference"), kDeviceCanvas("deviceCanvas"),
    kBackgroundLightColor("backgroundLightColor"), kBackgroundDarkColor("backgroundDarkColor"),
    kBackgroundFillStyle("backgroundFillStyle"), kBackgroundLightFillStyle("backgroundLightFillStyle"),
    kBackgroundDarkFillStyle("backgroundDarkFillStyle"), kAccentStyle("accentStyle"),
    kShowsButtonLabels("showsButtonLabels"), kLabelOverrides("labelOverrides"),
    kButtonCustomizations("buttonCustomizations"), kCustomButtons("customButtons"), kElements("elements"),
    kDesignMetadata("designMetadata"), kStyleLibrary("styleLibrary"), kAssetLibrary("assetLibrary"),
    kUpdatedAt("updatedAt");

}  // namespace

// Absent keys fall back to the values given here, and nothing is normalised or migrated. A
// document that has custom controls but no "elements" key therefore has an empty element list
// until normalized() builds it.
GamepadCustomization JsonCodec<GamepadCustomization>::decode(const QJsonValue& value, const JsonPath& path) {
    const ObjectReader r(value, path);
    GamepadCustomization d;
    d.layoutMode = r.valueOr(kLayoutMode, GamepadLayoutMode::standard);
    d.controlScale = r.valueOr(kControlScale, GamepadControlScale::standard);
    d.colorSchemePreference = r.valueOr(kColorSchemePreference, GamepadColorSchemePreference::system);
    d.deviceCanvas = r.valueOr(kDeviceCanvas, GamepadDeviceCanvas());
    d.backgroundLightColor = r.optional<GamepadRGBAColor>(kBackgroundLightColor);
    d.backgroundDarkColor = r.optional<GamepadRGBAColor>(kBackgroundDarkColor);
    d.backgroundFillStyle = r.optional<GamepadFillStyle>(kBackgroundFillStyle);
    d.backgroundLightFillStyle = r.optional<GamepadFillStyle>(kBackgroundLightFillStyle);
    d.backgroundDarkFillStyle = r.optional<GamepadFillStyle>(kBackgroundDarkFillStyle);
    d.accentStyle = r.valueOr(kAccentStyle, GamepadAccentStyle::monochrome);
    d.showsButtonLabels = r.valueOr(kShowsButtonLabels, true);
    d.labelOverrides = r.valueOr(kLabelOverrides, std::map<GameButton, QString>());
    d.buttonCustomizations =
        r.valueOr(kButtonCustomizations, std::map<GameButton, GamepadButtonCustomization>());
    d.customButtons = r.valueOr(kCustomButtons, std::vector<GamepadCustomButton>());
    d.elements = r.valueOr(kElements, std::vector<KeypadElement>());
    d.designMetadata = r.optional<GamepadDesignMetadata>(kDesignMetadata);
    d.styleLibrary = r.valueOr(kStyleLibrary, GamepadStyleLibrary::empty());
    d.assetLibrary = r.valueOr(kAssetLibrary, GamepadAssetLibrary::empty());
    d.updatedAt = r.valueOr<qint64>(kUpdatedAt, 0);
    return d;
}

namespace {

// `normalized` is `d` normalised (or `d` itself when it is so already).
QJsonValue encodeDocument(const GamepadCustomization& d, const GamepadCustomization& normalized) {
    // The scalar fields, label overrides, layouts and custom controls are taken from `d` as they
    // stand; elements and libraries come from `normalized`. Elements built by migration are thus
    // written even when `d` itself has none.
    ObjectWriter w;
    w.set(kLayoutMode, d.layoutMode)
        .set(kControlScale, d.controlScale)
        .set(kColorSchemePreference, d.colorSchemePreference)
        .set(kDeviceCanvas, GamepadDeviceCanvas{d.canonicalFrameID()});
    setNormalized(w, kBackgroundLightColor, d.backgroundLightColor);
    setNormalized(w, kBackgroundDarkColor, d.backgroundDarkColor);
    setNormalized(w, kBackgroundFillStyle, d.backgroundFillStyle);
    setNormalized(w, kBackgroundLightFillStyle, d.backgroundLightFillStyle);
    setNormalized(w, kBackgroundDarkFillStyle, d.backgroundDarkFillStyle);
    w.set(kAccentStyle, d.accentStyle)
        .set(kShowsButtonLabels, d.showsButtonLabels)
        .set(kLabelOverrides, d.labelOverrides)
        .set(kButtonCustomizations, d.buttonCustomizations.map())
        .set(kCustomButtons, d.customButtons);
    // Empty lists are left out here and for the libraries below; decoding reads a missing key as
    // empty, so the result is the same.
    if (!normalized.elements.empty())
        w.set(kElements, normalized.elements.vector());
    // The identities are those of `d`, matching the custom controls written above.
    if (d.designMetadata)
        w.setOptional(kDesignMetadata, d.designMetadata->normalized(d.allControlIdentities()));
    // The normalised copy already holds the normalised libraries.
    if (!normalized.styleLibrary.styles.empty())
        w.set(kStyleLibrary, normalized.styleLibrary);
    if (!normalized.assetLibrary.assets.empty())
        w.set(kAssetLibrary, normalized.assetLibrary);
    w.set(kUpdatedAt, d.updatedAt);
    return w.take();
}

}  // namespace

QJsonValue JsonCodec<GamepadCustomization>::encode(const GamepadCustomization& d) {
    return encodeDocument(d, d.normalized());
}

// Passing the document in both roles saves normalising it again. It must be normalised already:
// nothing here checks that, and elements or libraries that are not would be written as they stand.
QJsonValue encodeNormalizedGamepadCustomization(const GamepadCustomization& normalizedDocument) {
    return encodeDocument(normalizedDocument, normalizedDocument);
}

}  // namespace tavelo::json

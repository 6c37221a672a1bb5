#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUuid>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonCustomization.h"
#include "model/GamepadButtonCustomizationMap.h"
#include "model/GamepadColorSchemePreference.h"
#include "model/GamepadControlScale.h"
#include "model/GamepadCustomButton.h"
#include "model/GamepadFillStyle.h"
#include "model/GamepadLayoutMode.h"
#include "model/GamepadRGBAColor.h"
#include "model/KeypadElement.h"
#include "model/KeypadElementList.h"
#include "model/style/GamepadAssetLibrary.h"
#include "model/style/GamepadControlIdentity.h"
#include "model/style/GamepadDesignMetadata.h"
#include "model/style/GamepadDeviceCanvas.h"
#include "model/style/GamepadStyleLibrary.h"
#include "protocol/GameButton.h"
#include "protocol/VirtualGamepadVocabulary.h"
#include "protocol/coding/Clock.h"

namespace tavelo {

struct GamepadResolvedControl;

// The keypad document: everything the phone needs to draw one keypad. A plain value; copies are
// independent.
//
// Decoding fills defaults for missing keys and nothing else; every reader normalises before using,
// comparing, storing or sending. The built-in buttons' layout and label live in `buttonCustomizations`
// and `labelOverrides`, a custom control's in its `GamepadCustomButton`; `elements` is derived from those
// at every normalisation and only adds identifiers, legacy slots and output bindings.
struct GamepadCustomization {
    GamepadLayoutMode layoutMode = GamepadLayoutMode::standard;
    GamepadControlScale controlScale = GamepadControlScale::standard;
    GamepadColorSchemePreference colorSchemePreference = GamepadColorSchemePreference::system;
    GamepadDeviceCanvas deviceCanvas;
    std::optional<GamepadRGBAColor> backgroundLightColor;
    std::optional<GamepadRGBAColor> backgroundDarkColor;
    std::optional<GamepadFillStyle> backgroundFillStyle;  // fallback of the two scheme fills
    std::optional<GamepadFillStyle> backgroundLightFillStyle;
    std::optional<GamepadFillStyle> backgroundDarkFillStyle;
    GamepadAccentStyle accentStyle = GamepadAccentStyle::monochrome;
    bool showsButtonLabels = true;
    std::map<GameButton, QString> labelOverrides;
    GamepadButtonCustomizationMap buttonCustomizations;  // only non-default entries
    std::vector<GamepadCustomButton> customButtons;      // at most maximumCustomControls
    KeypadElementList elements;                          // shared by copies until one changes
    std::optional<GamepadDesignMetadata> designMetadata;
    GamepadStyleLibrary styleLibrary;
    GamepadAssetLibrary assetLibrary;
    qint64 updatedAt = 0;  // milliseconds since 1970; 0 when never stamped

    // Limits enforced by normalisation; the phone lays out and routes no more than these.
    static constexpr std::size_t maximumCustomControls = 10;
    static constexpr int maximumJoysticks = 2;
    static constexpr int maximumTriggers = 2;
    static constexpr int maximumTrackpads = 1;

    // Supplies a face label for a built-in button when the document has no override (the editor passes
    // the bound shortcut's name); none or blank text falls back to the default keypad label.
    using LabelProvider = std::function<std::optional<QString>(GameButton)>;

    // The ten buttons that have built-in controls, up to pause, in their fixed order.
    static const std::array<GameButton, 10>& builtInButtons();

    // What decoding an empty JSON object gives; its element list is empty until normalised.
    static GamepadCustomization defaultValue() { return {}; }
    // The document every new keypad starts from: every built-in button hidden, nothing visible.
    static GamepadCustomization makeDefaultKeypad();

    // ---- Normalisation -------------------------------------------------------------------------------

    // Numbers clamped, texts cleaned, limits enforced, default entries dropped, the frame id made
    // canonical and the element list rebuilt. Pure and idempotent.
    GamepadCustomization normalized() const;
    // The frame id the document is written and compared with.
    QString canonicalFrameID() const;
    // The override text of a button trimmed at both ends; none when absent or blank. Not cut to length.
    std::optional<QString> labelOverride(GameButton button) const;
    // The element list rebuilt from the built-in buttons and custom controls, keeping the stored elements'
    // identifiers, legacy slots and bindings. `storedElementsWereEmpty` gives custom controls of a document
    // that never had elements their slot as legacy slot. Called by normalized() only.
    std::vector<KeypadElement> migrateLegacyControls(bool storedElementsWereEmpty) const;
    // builtin(up) ... builtin(pause), hidden ones included, then custom(id) per custom control in order.
    std::vector<GamepadControlIdentity> allControlIdentities() const;

    // ---- Queries -------------------------------------------------------------------------------------

    // The button's entry normalised, else the default layout.
    GamepadButtonCustomization layout(GameButton button) const;
    QString displayLabel(GameButton button) const;
    QString resolvedLabel(GameButton button, const std::optional<QString>& fallback) const;
    // Whether "Reset Key Layout" has anything to reset.
    bool hasCustomLayout() const;
    // These look into the normalised document.
    std::optional<KeypadElement> element(const QUuid& id) const;
    std::optional<KeypadElement> elementForIdentity(const GamepadControlIdentity& identity) const;
    std::optional<QUuid> elementID(const GamepadControlIdentity& identity) const;
    std::optional<GamepadControlIdentity> controlIdentity(const QUuid& elementID) const;
    // The first of custom1 ... custom8 no custom control is mapped to.
    std::optional<GameButton> nextFreeCustomSlot() const;

    // ---- Edits (in place; callers normalise before storing, sending or comparing) ---------------------

    void setLayout(const GamepadButtonCustomization& layout, GameButton button);
    void setLabelOverride(const QString& text, GameButton button);
    void clearLabelOverrides() { labelOverrides.clear(); }
    // x and y are fractions of the canvas. A custom identity that names no control changes nothing.
    void setCenter(const GamepadControlIdentity& identity, double x, double y);
    // The add operations refuse silently at their limits and leave the document unchanged.
    void addCustomButton(const QUuid& id, std::optional<GameButton> slot = std::nullopt);
    void addJoystick(const QUuid& id);
    void addTrigger(const QUuid& id, std::optional<VirtualGamepadTrigger> side = std::nullopt,
                    std::optional<GameButton> slot = std::nullopt);
    void addTrackpad(const QUuid& id, std::optional<GameButton> slot = std::nullopt);
    void upsertCustomElement(const GamepadCustomButton& control, bool takeSlotAsLegacySlot);
    void removeCustomControl(const QUuid& id);
    // Empties the built-in layouts, custom controls and elements; labels, colours and libraries stay.
    void resetControlLayout();

    // ---- Layer order ----------------------------------------------------------------------------------

    // The normalised metadata's layer order, or allControlIdentities() without one: every control once,
    // the first drawn first.
    std::vector<GamepadControlIdentity> currentLayerOrder() const;
    // The editor's "Forward", "Backward", "Front" and "Back". An identity that is no control of the
    // document changes nothing.
    void bringLayerForward(const GamepadControlIdentity& identity);
    void sendLayerBackward(const GamepadControlIdentity& identity);
    void bringLayerToFront(const GamepadControlIdentity& identity);
    void sendLayerToBack(const GamepadControlIdentity& identity);

    // ---- Placed controls ------------------------------------------------------------------------------

    // The visible controls placed on a canvas of `canvas` points, moved apart, in layer order.
    std::vector<GamepadResolvedControl> resolvedControls(QSizeF canvas,
                                                         const LabelProvider& labels = {}) const;
    // The same before the overlap pass and the layer order: built-in buttons, then custom controls.
    std::vector<GamepadResolvedControl> buildResolvedControls(QSizeF canvas,
                                                              const LabelProvider& labels = {}) const;
    // The arrow-key nudge: moves the unlocked controls of `selection` by up to `offset` points as one
    // group, kept on the canvas and off the controls that stay. The new normalised document, or none when
    // nothing moves.
    std::optional<GamepadCustomization> nudge(const std::set<GamepadControlIdentity>& selection,
                                              QPointF offset, QSizeF canvas) const;

    // ---- Copies and comparison -----------------------------------------------------------------------

    // A normalised copy stamped with the clock's current time.
    GamepadCustomization withUpdatedTimestamp(const Clock& clock) const;
    // Equal for every purpose but `updatedAt`: frame ids compared in canonical form, colours, fills and
    // collections after normalisation.
    bool hasSameContent(const GamepadCustomization& other) const;

    friend bool operator==(const GamepadCustomization&, const GamepadCustomization&) = default;

private:
    std::vector<KeypadElement> migrate(const KeypadElementList& stored, bool storedElementsWereEmpty) const;
    KeypadElement customElement(const GamepadCustomButton& control, const KeypadElement* existing,
                                std::optional<GameButton> legacySlot) const;
};

// Whether `identities` holds an identity equal to `identity`.
bool containsControlIdentity(const GamepadControlIdentity& identity,
                             const std::vector<GamepadControlIdentity>& identities);

}  // namespace tavelo

template <>
struct tavelo::json::JsonCodec<tavelo::GamepadCustomization> {
    // Every key optional, null counting as absent; any present value of the wrong kind fails the whole
    // document. Nothing is normalised.
    static tavelo::GamepadCustomization decode(const QJsonValue& value, const JsonPath& path);
    // Colours, fills, frame id, elements, metadata and libraries written normalised; label overrides,
    // built-in layouts and custom controls as stored.
    static QJsonValue encode(const tavelo::GamepadCustomization& document);
};

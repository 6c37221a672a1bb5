/*
 * Estimates the memory a document or setup takes, as a running byte total plus a list of embedded
 * file buffers. The add overloads nest: a list adds its setups, a setup adds its documents, and a
 * document passes its fills down through the helpers to addBuffer. Structure is charged as element
 * count times element size, while image and asset bytes are listed rather than summed. Results
 * accumulate, so a fresh estimate needs a fresh object.
 */
#include "editor/GamepadEditorSnapshotCost.h"

namespace tavelo {

namespace {

// A gradient is charged by its number of stops, so four stops add four times
// sizeof(GamepadGradientStop). Image bytes go to addBuffer instead, because another snapshot may
// hold the same data.
void addFill(GamepadEditorSnapshotCost& cost, const std::optional<GamepadFillStyle>& fill) {
    if (!fill)
        return;
    if (const GamepadGradientFill* gradient = fill->gradient())
        cost.structureBytes += qint64(gradient->stops.size() * sizeof(GamepadGradientStop));
    if (const GamepadImageFill* image = fill->image(); image && image->data)
        cost.addBuffer(*image->data);
}

void addStateStyle(GamepadEditorSnapshotCost& cost, const std::optional<GamepadControlStateStyle>& style) {
    if (style)
        addFill(cost, style->fillStyle);
}

void addVisualStyle(GamepadEditorSnapshotCost& cost, const GamepadControlVisualStyle& style) {
    addFill(cost, style.normal.fillStyle);
    addStateStyle(cost, style.pressed);
    addStateStyle(cost, style.active);
    addStateStyle(cost, style.disabled);
}

void addLayout(GamepadEditorSnapshotCost& cost, const GamepadButtonCustomization& layout) {
    addFill(cost, layout.fillStyle);
    addFill(cost, layout.lightFillStyle);
    addFill(cost, layout.darkFillStyle);
    if (layout.visualStyle)
        addVisualStyle(cost, *layout.visualStyle);
}

}  // namespace

// Storing the QByteArray copies no bytes but holds a reference, so its data address stays valid
// while this cost lives; the undo stack uses that address as its key. A buffer met twice is listed
// twice, and the undo stack's holder count evens that out.
void GamepadEditorSnapshotCost::addBuffer(const QByteArray& buffer) {
    if (!buffer.isEmpty())
        sharedBuffers.push_back(buffer);
}

void GamepadEditorSnapshotCost::add(const GamepadCustomization& document) {
    structureBytes += qint64(sizeof(GamepadCustomization));
    structureBytes += qint64(document.buttonCustomizations.size() *
                             (sizeof(GamepadButtonCustomization) + sizeof(GameButton)));
    // The charge is per entry, whatever the length of the label text.
    structureBytes += qint64(document.labelOverrides.size() * (sizeof(QString) + 32));
    structureBytes += qint64(document.customButtons.size() * sizeof(GamepadCustomButton));
    structureBytes += qint64(document.elements.size() * sizeof(KeypadElement));
    structureBytes += qint64(document.styleLibrary.styles.size() * sizeof(GamepadStyleToken));
    structureBytes += qint64(document.assetLibrary.assets.size() * sizeof(GamepadAsset));
    if (document.designMetadata)
        structureBytes += qint64(sizeof(GamepadDesignMetadata) +
                                 document.designMetadata->layerOrder.size() * sizeof(GamepadControlIdentity));

    addFill(*this, document.backgroundFillStyle);
    addFill(*this, document.backgroundLightFillStyle);
    addFill(*this, document.backgroundDarkFillStyle);
    for (const auto& entry : document.buttonCustomizations)
        addLayout(*this, entry.second);
    for (const GamepadCustomButton& control : document.customButtons)
        addLayout(*this, control.layout);
    for (const KeypadElement& element : document.elements)
        addLayout(*this, element.layout);
    for (const GamepadStyleToken& token : document.styleLibrary.styles)
        addVisualStyle(*this, token.visualStyle);
    for (const GamepadAsset& asset : document.assetLibrary.assets) {
        if (asset.data)
            addBuffer(*asset.data);
    }
}

void GamepadEditorSnapshotCost::add(const GamepadConfigurationProfile& profile) {
    // The setup's size already includes its customization member, and add() below charges that
    // size again, so it is taken off first. With sizes of 1000 and 400, this line adds 600 and the
    // document's own add brings it back to 1000.
    structureBytes += qint64(sizeof(GamepadConfigurationProfile)) - qint64(sizeof(GamepadCustomization));
    add(profile.customization);
    if (profile.landscapeCustomization)
        add(*profile.landscapeCustomization);
    if (profile.portraitCustomization)
        add(*profile.portraitCustomization);
    if (profile.launchTarget && profile.launchTarget->iconPNGData)
        addBuffer(*profile.launchTarget->iconPNGData);
}

void GamepadEditorSnapshotCost::add(const std::vector<GamepadConfigurationProfile>& profiles) {
    for (const GamepadConfigurationProfile& profile : profiles)
        add(profile);
}

void GamepadEditorSnapshotCost::add(const GamepadProfileList& profiles) {
    for (const GamepadConfigurationProfile& profile : profiles)
        add(profile);
}

}  // namespace tavelo

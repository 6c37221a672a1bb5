/*
 * Builds one filled keypad document with fixed contents and, as its counterpart, lists by name the
 * top-level fields in which a given document equals a default-constructed one. The two functions
 * share no state but must grow together: a new document field needs a value in the first and a row
 * in the second, because the second sees only the fields it lists.
 */
#pragma once

#include <QUuid>
#include <utility>
#include <vector>

#include "model/GamepadCustomization.h"

namespace tavelo::testing {

// A normalised keypad document with every field away from its default, so that a field the coding forgets
// shows up as a difference after a round trip.
inline GamepadCustomization documentWithEveryField() {
    GamepadCustomization d;
    d.layoutMode = GamepadLayoutMode::southpaw;
    d.controlScale = GamepadControlScale::large;
    d.colorSchemePreference = GamepadColorSchemePreference::dark;
    d.deviceCanvas.frameID = QStringLiteral("iphone-16-plus-portrait");
    d.backgroundLightColor = GamepadRGBAColor{0.9, 0.8, 0.7, 1};
    // An alpha other than 1 makes a coding that drops the fourth component show up.
    d.backgroundDarkColor = GamepadRGBAColor{0.1, 0.2, 0.3, 0.5};
    d.backgroundFillStyle = GamepadFillStyle::solid({0.4, 0.4, 0.4, 1});
    d.backgroundLightFillStyle = GamepadFillStyle::solid({1, 1, 1, 0.75});
    d.backgroundDarkFillStyle = GamepadFillStyle::solid({0, 0, 0.25, 1});
    d.accentStyle = GamepadAccentStyle::pink;
    d.showsButtonLabels = false;
    d.labelOverrides[GameButton::jump] = QStringLiteral("Fire");
    // `moved` is a copy, so its changes reach the document only through setLayout.
    GamepadButtonCustomization moved = d.layout(GameButton::up);
    moved.centerX = 0.3;
    moved.rotationDegrees = 45;
    d.setLayout(moved, GameButton::up);
    // A fixed id, where a generated one would differ from call to call.
    d.addJoystick(QUuid::fromString(u"3F2504E0-4F89-11D3-9A0C-0305E82C3301"));

    GamepadDesignMetadata metadata;
    metadata.notes = QStringLiteral("Left hand on the stick");
    metadata.tags = {QStringLiteral("shooter")};
    d.designMetadata = metadata;

    GamepadStyleToken look;
    look.id = QStringLiteral("soft");
    look.name = QStringLiteral("Soft");
    look.appliesTo = {GamepadCustomControlKind::button};
    // styleLibrary is compared as a whole below, so this says nothing about members of the style
    // left at their defaults.
    look.visualStyle.normal.opacity = 0.5;
    d.styleLibrary.styles = {look};
    // The explicit length keeps the terminating zero out of the data. The first byte, 0x89, cannot
    // start a UTF-8 character, so contents handled as text would not survive.
    d.assetLibrary.assets = {GamepadAsset::make(QStringLiteral("logo"), QStringLiteral("Logo"),
                                                QStringLiteral("logo.png"), QStringLiteral("image/png"),
                                                QByteArray("\x89PNG", 4), std::nullopt,
                                                QStringLiteral("sha256:00"), GamepadAssetRole::icon)};
    // Too large for 32 bits, so a coding that narrows the number changes it.
    d.updatedAt = 1'767'000'000'000;
    // Has to come last: a field set after it would be returned without being normalised.
    return d.normalized();
}

// The names of the document's fields that still hold their default value; empty for the document above.
inline std::vector<const char*> fieldsAtDefault(const GamepadCustomization& d) {
    const GamepadCustomization none;
    // True marks a field still at its default.
    const std::vector<std::pair<const char*, bool>> atDefault{
        {"layoutMode", d.layoutMode == none.layoutMode},
        {"controlScale", d.controlScale == none.controlScale},
        {"colorSchemePreference", d.colorSchemePreference == none.colorSchemePreference},
        {"deviceCanvas", d.deviceCanvas == none.deviceCanvas},
        {"backgroundLightColor", d.backgroundLightColor == none.backgroundLightColor},
        {"backgroundDarkColor", d.backgroundDarkColor == none.backgroundDarkColor},
        {"backgroundFillStyle", d.backgroundFillStyle == none.backgroundFillStyle},
        {"backgroundLightFillStyle", d.backgroundLightFillStyle == none.backgroundLightFillStyle},
        {"backgroundDarkFillStyle", d.backgroundDarkFillStyle == none.backgroundDarkFillStyle},
        {"accentStyle", d.accentStyle == none.accentStyle},
        {"showsButtonLabels", d.showsButtonLabels == none.showsButtonLabels},
        {"labelOverrides", d.labelOverrides == none.labelOverrides},
        {"buttonCustomizations", d.buttonCustomizations == none.buttonCustomizations},
        {"customButtons", d.customButtons == none.customButtons},
        {"elements", d.elements == none.elements},
        {"designMetadata", d.designMetadata == none.designMetadata},
        {"styleLibrary", d.styleLibrary == none.styleLibrary},
        {"assetLibrary", d.assetLibrary == none.assetLibrary},
        {"updatedAt", d.updatedAt == none.updatedAt},
    };
    // The pointers outlive the local table because they point to string literals.
    std::vector<const char*> names;
    // Names keep the table's order; if only layoutMode differs, the other 18 are returned.
    for (const auto& [name, isDefault] : atDefault) {
        if (isDefault)
            names.push_back(name);
    }
    return names;
}

}  // namespace tavelo::testing

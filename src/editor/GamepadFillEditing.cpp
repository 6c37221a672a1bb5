#include "editor/GamepadFillEditing.h"

#include <QFileInfo>

#include "designer/GamepadControlLayoutAccess.h"
#include "editor/GamepadColorText.h"
#include "editor/GamepadControlFillEdits.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadGeneratedTexture.h"
#include "editor/GamepadKeypadSettingsCommands.h"
#include "model/render/GamepadKeypadAppearance.h"
#include "platform/RegularFileReader.h"

namespace tavelo {

namespace Appearance = GamepadKeypadAppearance;
namespace Edits = GamepadControlFillEdits;

namespace {

// At or below this alpha a fill counts as hidden.
constexpr double hiddenAlpha = 0.001;

GamepadRGBAColor defaultBackgroundColor(ColorScheme scheme) {
    return isDark(scheme) ? GamepadRGBAColor{0, 0, 0, 1} : GamepadRGBAColor{1, 1, 1, 1};
}

}  // namespace

// ---- Reads -----------------------------------------------------------------------------------------------

GamepadButtonCustomization GamepadFillEditing::resolvedCustomization(
    const GamepadControlIdentity& identity) const {
    return controlLayout(m_editor.customization(), identity);
}

GamepadAccentStyle GamepadFillEditing::effectiveAccentStyle(const GamepadControlIdentity& identity) const {
    return resolvedCustomization(identity).accentStyle.value_or(m_editor.customization().accentStyle);
}

GamepadRGBAColor GamepadFillEditing::solidFillColor(const GamepadControlIdentity& identity,
                                                    ColorScheme scheme) const {
    const GamepadButtonCustomization layout = resolvedCustomization(identity);
    if (const auto fill = layout.fillStyleForScheme(isDark(scheme)))
        return Appearance::representativeColor(*fill).normalized();
    const GamepadAccentStyle accent = layout.accentStyle.value_or(m_editor.customization().accentStyle);
    return GamepadRGBAColor::fromColor(Appearance::subtleColor(accent, scheme),
                                       GamepadRGBAColor::fallbackGrey())
        .normalized();
}

GamepadFillStyle GamepadFillEditing::currentFill(const GamepadFillEditorTarget& target,
                                                 ColorScheme scheme) const {
    if (target.isBackground()) {
        if (auto fill = Appearance::backgroundFillStyle(m_editor.customization(), scheme))
            return *fill;
        return GamepadFillStyle::solid(defaultBackgroundColor(scheme));
    }
    const GamepadControlIdentity& identity = *target.identity();
    if (auto fill = resolvedCustomization(identity).fillStyleForScheme(isDark(scheme)))
        return *fill;
    return GamepadFillStyle::solid(solidFillColor(identity, scheme));
}

GamepadRGBAColor GamepadFillEditing::currentColor(const GamepadFillEditorTarget& target,
                                                  ColorScheme scheme) const {
    if (target.isBackground())
        return Appearance::backgroundColor(m_editor.customization(), scheme);
    return solidFillColor(*target.identity(), scheme);
}

GamepadGradientFill GamepadFillEditing::currentGradient(const GamepadFillEditorTarget& target,
                                                        ColorScheme scheme) const {
    const GamepadFillStyle fill = currentFill(target, scheme);
    if (const GamepadGradientFill* gradient = fill.gradient())
        return gradient->normalized();
    return GamepadGradientFill::defaultStops(currentColor(target, scheme));
}

GamepadTileFill GamepadFillEditing::currentTileFill(const GamepadFillEditorTarget& target,
                                                    ColorScheme scheme) const {
    const GamepadFillStyle fill = currentFill(target, scheme);
    if (const GamepadTileFill* tile = fill.tile())
        return tile->normalized();
    return GamepadTileFill::fromBaseColor(currentColor(target, scheme));
}

GamepadImageFill GamepadFillEditing::currentImageFill(const GamepadFillEditorTarget& target,
                                                      ColorScheme scheme) const {
    const GamepadFillStyle fill = currentFill(target, scheme);
    if (const GamepadImageFill* image = fill.image())
        return image->normalized();
    return GamepadImageFill{};
}

bool GamepadFillEditing::hasCustomFill(const GamepadFillEditorTarget& target, ColorScheme scheme) const {
    if (target.isBackground())
        return Appearance::hasCustomBackground(m_editor.customization(), scheme);
    return resolvedCustomization(*target.identity()).hasFillStyle(isDark(scheme));
}

GamepadRGBAColor GamepadFillEditing::thumbstickColor(const GamepadControlIdentity& identity,
                                                     ColorScheme scheme) const {
    const GamepadButtonCustomization layout = resolvedCustomization(identity);
    if (const auto knob = layout.joystickKnobColorForScheme(isDark(scheme)))
        return knob->normalized();
    // The colour that reads on the face (black or white over a fill, else the accent's content colour),
    // so a knob made visible again never melts into the face.
    const GamepadAccentStyle accent = layout.accentStyle.value_or(m_editor.customization().accentStyle);
    return GamepadRGBAColor::fromColor(Appearance::controlContentColor(layout, accent, false, scheme),
                                       GamepadRGBAColor::fallbackGrey())
        .normalized();
}

bool GamepadFillEditing::hasCustomKnobColor(const GamepadControlIdentity& identity,
                                            ColorScheme scheme) const {
    return resolvedCustomization(identity).joystickKnobColorForScheme(isDark(scheme)).has_value();
}

bool GamepadFillEditing::isJoystickControl(const GamepadControlIdentity& identity) const {
    const std::optional<QUuid> uuid = identity.uuid();
    if (!uuid)
        return false;
    for (const GamepadCustomButton& control : m_editor.customization().customButtons) {
        if (control.id == *uuid)
            return control.normalized().controlKind == GamepadCustomControlKind::joystick;
    }
    return false;
}

// ---- Writes ----------------------------------------------------------------------------------------------

void GamepadFillEditing::apply(const GamepadCustomization& document) {
    m_editor.applyCustomizationChange(document);
}

void GamepadFillEditing::beginContinuousEdit() {
    m_editor.beginContinuousEdit();
}

void GamepadFillEditing::endContinuousEdit() {
    m_editor.endContinuousEdit();
}

void GamepadFillEditing::updateButtonCustomization(
    const GamepadControlIdentity& identity, const std::function<void(GamepadButtonCustomization&)>& edit) {
    GamepadCustomization document = m_editor.customization();
    changeControlLayout(document, identity, edit);
    apply(document);
}

void GamepadFillEditing::setColor(const GamepadRGBAColor& color, const GamepadFillEditorTarget& target,
                                  ColorScheme scheme) {
    const GamepadRGBAColor normalized = color.normalized();
    if (target.isBackground()) {
        GamepadCustomization document = m_editor.customization();
        Appearance::splitSharedBackgroundFill(document);
        (isDark(scheme) ? document.backgroundDarkColor : document.backgroundLightColor) = normalized;
        (isDark(scheme) ? document.backgroundDarkFillStyle : document.backgroundLightFillStyle).reset();
        apply(document);
        return;
    }
    updateButtonCustomization(*target.identity(), [&](GamepadButtonCustomization& layout) {
        Edits::setFillColor(layout, normalized, scheme);
    });
}

void GamepadFillEditing::setFill(const GamepadFillStyle& fill, const GamepadFillEditorTarget& target,
                                 ColorScheme scheme) {
    if (target.isBackground()) {
        GamepadCustomization document = m_editor.customization();
        Appearance::setBackgroundFillStyle(document, fill.normalized(), scheme);
        apply(document);
        return;
    }
    updateButtonCustomization(*target.identity(), [&](GamepadButtonCustomization& layout) {
        Edits::setFillStyle(layout, fill, scheme);
    });
}

void GamepadFillEditing::clearFill(const GamepadFillEditorTarget& target, ColorScheme scheme) {
    if (target.isBackground()) {
        GamepadCustomization document = m_editor.customization();
        Appearance::splitSharedBackgroundFill(document);
        (isDark(scheme) ? document.backgroundDarkColor : document.backgroundLightColor).reset();
        (isDark(scheme) ? document.backgroundDarkFillStyle : document.backgroundLightFillStyle).reset();
        apply(document);
        return;
    }
    updateButtonCustomization(*target.identity(),
                              [&](GamepadButtonCustomization& layout) { Edits::clearFill(layout, scheme); });
}

void GamepadFillEditing::setGradient(const GamepadGradientFill& gradient,
                                     const GamepadFillEditorTarget& target, ColorScheme scheme) {
    setFill(GamepadFillStyle(gradient.normalized()), target, scheme);
}

void GamepadFillEditing::setTileFill(const GamepadTileFill& tile, const GamepadFillEditorTarget& target,
                                     ColorScheme scheme) {
    setFill(GamepadFillStyle(tile.normalized()), target, scheme);
}

void GamepadFillEditing::setImageFill(const GamepadImageFill& image, const GamepadFillEditorTarget& target,
                                      ColorScheme scheme) {
    setFill(GamepadFillStyle(image.normalized()), target, scheme);
}

void GamepadFillEditing::toggleFillVisibility(const GamepadFillEditorTarget& target, ColorScheme scheme) {
    const GamepadFillStyle fill = currentFill(target, scheme);
    const double alpha = Appearance::representativeColor(fill).alpha;
    setFill(fill.withOpacity(alpha > hiddenAlpha ? 0 : 1), target, scheme);
}

void GamepadFillEditing::selectAccentPreset(const GamepadControlIdentity& identity,
                                            GamepadAccentStyle accent) {
    const GamepadAccentStyle keypadAccent = m_editor.customization().accentStyle;
    updateButtonCustomization(identity, [&](GamepadButtonCustomization& layout) {
        Edits::applyAccentPreset(layout, accent, keypadAccent);
    });
}

void GamepadFillEditing::setThumbstickColor(const GamepadRGBAColor& color,
                                            const GamepadControlIdentity& identity, ColorScheme scheme) {
    const GamepadRGBAColor normalized = color.normalized();
    updateButtonCustomization(identity, [&](GamepadButtonCustomization& layout) {
        Edits::setKnobColor(layout, normalized, scheme);
    });
}

void GamepadFillEditing::clearThumbstickColor(const GamepadControlIdentity& identity, ColorScheme scheme) {
    updateButtonCustomization(
        identity, [&](GamepadButtonCustomization& layout) { Edits::clearKnobColor(layout, scheme); });
}

void GamepadFillEditing::toggleThumbstickVisibility(const GamepadControlIdentity& identity,
                                                    ColorScheme scheme) {
    GamepadRGBAColor color = thumbstickColor(identity, scheme);
    color.alpha = color.alpha > hiddenAlpha ? 0 : 1;
    setThumbstickColor(color, identity, scheme);
}

// ---- Typed text ------------------------------------------------------------------------------------------

void GamepadFillEditing::setHexText(QStringView text, const GamepadFillEditorTarget& target,
                                    ColorScheme scheme) {
    const auto color = GamepadColorText::parseHexText(text, currentColor(target, scheme).alpha);
    if (color)
        setColor(*color, target, scheme);
}

void GamepadFillEditing::setOpacityText(QStringView text, const GamepadFillEditorTarget& target,
                                        ColorScheme scheme) {
    const auto alpha = GamepadColorText::parseUnitPercentText(text);
    if (!alpha)
        return;
    GamepadRGBAColor color = currentColor(target, scheme);
    color.alpha = *alpha;
    setColor(color, target, scheme);
}

void GamepadFillEditing::setThumbstickHexText(QStringView text, const GamepadControlIdentity& identity,
                                              ColorScheme scheme) {
    const auto color = GamepadColorText::parseHexText(text, thumbstickColor(identity, scheme).alpha);
    if (color)
        setThumbstickColor(*color, identity, scheme);
}

void GamepadFillEditing::setThumbstickOpacityText(QStringView text, const GamepadControlIdentity& identity,
                                                  ColorScheme scheme) {
    const auto alpha = GamepadColorText::parseUnitPercentText(text);
    if (!alpha)
        return;
    GamepadRGBAColor color = thumbstickColor(identity, scheme);
    color.alpha = *alpha;
    setThumbstickColor(color, identity, scheme);
}

// ---- Gradient edits --------------------------------------------------------------------------------------

void GamepadFillEditing::editGradient(
    const GamepadFillEditorTarget& target, ColorScheme scheme,
    const std::function<GamepadGradientFill(const GamepadGradientFill&)>& edit) {
    setGradient(edit(currentGradient(target, scheme)), target, scheme);
}

void GamepadFillEditing::editGradientStopText(
    const GamepadFillEditorTarget& target, ColorScheme scheme,
    const std::function<std::optional<GamepadGradientFill>(const GamepadGradientFill&)>& edit) {
    if (const auto gradient = edit(currentGradient(target, scheme)))
        setGradient(*gradient, target, scheme);
}

// ---- The palette menu ------------------------------------------------------------------------------------

void GamepadFillEditing::selectEditingColorScheme(GamepadEditorColorScheme scheme) {
    // The palette menu and the Appearance section's View Mode choose the same preference.
    setEditingColorSchemeSelection(m_editor, scheme);
}

// ---- The fill popover ------------------------------------------------------------------------------------

GamepadFillPopoverTab GamepadFillEditing::tabForFill(const GamepadFillStyle& fill) {
    // The tabs and the fill kinds share their order.
    return GamepadFillPopoverTab(quint8(fill.kind()));
}

void GamepadFillEditing::setFillPopoverPresented(const GamepadFillEditorTarget& target, bool presented,
                                                 ColorScheme scheme) {
    // The tab is chosen from the fill before the popover shows any tab, so no tab left active from an
    // earlier opening converts the fill.
    const GamepadFillPopoverTab tab = tabForFill(currentFill(target, scheme));
    m_editor.updateViewState([&](GamepadEditorViewState& state) {
        (target.isBackground() ? state.isBackgroundColorPopoverPresented
                               : state.isFillColorPopoverPresented) = presented;
        if (presented) {
            state.activeFillPopoverTab = tab;
            state.fillImageImportError.reset();
        } else {
            state.isFillImageImporterPresented = false;
        }
    });
}

void GamepadFillEditing::showFillPopoverTab(GamepadFillPopoverTab tab, const GamepadFillEditorTarget& target,
                                            ColorScheme scheme) {
    m_editor.updateViewState([&](GamepadEditorViewState& state) { state.activeFillPopoverTab = tab; });
    adoptFillForTab(tab, target, scheme);
}

void GamepadFillEditing::adoptFillForTab(GamepadFillPopoverTab tab, const GamepadFillEditorTarget& target,
                                         ColorScheme scheme) {
    const GamepadFillStyle fill = currentFill(target, scheme);
    if (tabForFill(fill) == tab)
        return;
    switch (tab) {
        case GamepadFillPopoverTab::solid:
            setColor(currentColor(target, scheme), target, scheme);
            return;
        case GamepadFillPopoverTab::gradient:
            setGradient(currentGradient(target, scheme), target, scheme);
            return;
        case GamepadFillPopoverTab::tile:
            setTileFill(currentTileFill(target, scheme), target, scheme);
            return;
        case GamepadFillPopoverTab::image:
            setImageFill(currentImageFill(target, scheme), target, scheme);
            return;
    }
}

void GamepadFillEditing::reportFillImageImportError(const QString& message) {
    m_editor.updateViewState([&](GamepadEditorViewState& state) { state.fillImageImportError = message; });
}

void GamepadFillEditing::importFillImage(const QString& path, const GamepadFillEditorTarget& target,
                                         ColorScheme scheme) {
    m_editor.updateViewState(
        [](GamepadEditorViewState& state) { state.isFillImageImporterPresented = false; });
    RegularFileReader::Outcome file = RegularFileReader::read(path, GamepadImageFill::maximumDataSize);
    if (file.problem) {
        switch (*file.problem) {
            case RegularFileReader::Problem::tooLarge:
                reportFillImageImportError(QStringLiteral("Choose an image under 2.5 MB."));
                return;
            case RegularFileReader::Problem::notRegularFile:
                reportFillImageImportError(
                    QStringLiteral("Could not import image: \u201C%1\u201D is not a regular file.")
                        .arg(QFileInfo(path).fileName()));
                return;
            case RegularFileReader::Problem::cannotOpen:
            case RegularFileReader::Problem::cannotRead:
                reportFillImageImportError(QStringLiteral("Could not import image: ") + file.errorText());
                return;
        }
    }
    GamepadImageFill image = currentImageFill(target, scheme);
    image.data = std::move(file.data);
    image.fileName = QFileInfo(path).fileName();
    setImageFill(image, target, scheme);
    m_editor.updateViewState([](GamepadEditorViewState& state) {
        state.activeFillPopoverTab = GamepadFillPopoverTab::image;
        state.fillImageImportError.reset();
    });
}

void GamepadFillEditing::generateTextureImage(const GamepadFillEditorTarget& target, ColorScheme scheme) {
    const QByteArray png = GamepadGeneratedTexture::png(currentColor(target, scheme));
    if (png.isEmpty()) {
        reportFillImageImportError(QStringLiteral("Could not generate an image."));
        return;
    }
    GamepadImageFill image = currentImageFill(target, scheme);
    image.data = png;
    image.fileName = GamepadGeneratedTexture::fileName;
    image.contentMode = GamepadImageContentMode::fill;
    setImageFill(image, target, scheme);
    m_editor.updateViewState([](GamepadEditorViewState& state) {
        state.activeFillPopoverTab = GamepadFillPopoverTab::image;
        state.fillImageImportError.reset();
    });
}

}  // namespace tavelo

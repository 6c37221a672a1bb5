/*
 * Writes follow one path: copy the editor's document, change the copy, hand it to
 * applyCustomizationChange. Background targets are changed on the document itself, while control
 * targets go through updateButtonCustomization. The gradient, tile and image setters normalise
 * their value and meet in setFill; the toggles and editGradient first read the present value and
 * then call a setter. The only member is the editor reference, so each call starts from the
 * document as it then stands.
 */
#include "editor/GamepadFillWrites.h"

#include "designer/GamepadControlLayoutAccess.h"
#include "editor/GamepadControlFillEdits.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadFillReads.h"
#include "model/render/GamepadKeypadAppearance.h"

namespace tavelo {

namespace Appearance = GamepadKeypadAppearance;
namespace Edits = GamepadControlFillEdits;

namespace {

// At or below this alpha a fill counts as hidden.
constexpr double hiddenAlpha = 0.001;

}  // namespace

// The lambdas passed in from this class hold references to their caller's parameters and locals,
// so edit may only be used during the call and must not be kept.
void GamepadFillWrites::updateButtonCustomization(
    const GamepadControlIdentity& identity, const std::function<void(GamepadButtonCustomization&)>& edit) {
    // Working on a copy leaves the editor's document untouched until the finished change is handed
    // over in one piece.
    GamepadCustomization document = m_editor.customization();
    changeControlLayout(document, identity, edit);
    m_editor.applyCustomizationChange(document);
}

void GamepadFillWrites::setColor(const GamepadRGBAColor& color, const GamepadFillEditorTarget& target,
                                 ColorScheme scheme) {
    const GamepadRGBAColor normalized = color.normalized();
    if (target.isBackground()) {
        GamepadCustomization document = m_editor.customization();
        // Splitting comes before the writes below because they touch the fields of one scheme
        // only, while a shared fill serves both.
        Appearance::splitSharedBackgroundFill(document);
        (isDark(scheme) ? document.backgroundDarkColor : document.backgroundLightColor) = normalized;
        (isDark(scheme) ? document.backgroundDarkFillStyle : document.backgroundLightFillStyle).reset();
        // The scheme's fill style has been reset along with the new colour, so an earlier
        // gradient, tile or image is dropped rather than kept beside it.
        m_editor.applyCustomizationChange(document);
        return;
    }
    // Reached only for a target other than the background; such a target must carry a control
    // identity, since it is dereferenced here.
    updateButtonCustomization(*target.identity(), [&](GamepadButtonCustomization& layout) {
        Edits::setFillColor(layout, normalized, scheme);
    });
}

void GamepadFillWrites::setFill(const GamepadFillStyle& fill, const GamepadFillEditorTarget& target,
                                ColorScheme scheme) {
    if (target.isBackground()) {
        GamepadCustomization document = m_editor.customization();
        // A background fill is normalised at this point, whereas a control's fill is passed to
        // Edits::setFillStyle as given.
        Appearance::setBackgroundFillStyle(document, fill.normalized(), scheme);
        m_editor.applyCustomizationChange(document);
        return;
    }
    updateButtonCustomization(*target.identity(), [&](GamepadButtonCustomization& layout) {
        Edits::setFillStyle(layout, fill, scheme);
    });
}

void GamepadFillWrites::clearFill(const GamepadFillEditorTarget& target, ColorScheme scheme) {
    if (target.isBackground()) {
        GamepadCustomization document = m_editor.customization();
        // Same order as in setColor: split first, then empty the colour and the style of the one
        // scheme.
        Appearance::splitSharedBackgroundFill(document);
        (isDark(scheme) ? document.backgroundDarkColor : document.backgroundLightColor).reset();
        (isDark(scheme) ? document.backgroundDarkFillStyle : document.backgroundLightFillStyle).reset();
        m_editor.applyCustomizationChange(document);
        return;
    }
    updateButtonCustomization(*target.identity(),
                              [&](GamepadButtonCustomization& layout) { Edits::clearFill(layout, scheme); });
}

void GamepadFillWrites::setGradient(const GamepadGradientFill& gradient,
                                    const GamepadFillEditorTarget& target, ColorScheme scheme) {
    setFill(GamepadFillStyle(gradient.normalized()), target, scheme);
}

void GamepadFillWrites::setTileFill(const GamepadTileFill& tile, const GamepadFillEditorTarget& target,
                                    ColorScheme scheme) {
    setFill(GamepadFillStyle(tile.normalized()), target, scheme);
}

void GamepadFillWrites::setImageFill(const GamepadImageFill& image, const GamepadFillEditorTarget& target,
                                     ColorScheme scheme) {
    setFill(GamepadFillStyle(image.normalized()), target, scheme);
}

void GamepadFillWrites::toggleFillVisibility(const GamepadFillEditorTarget& target, ColorScheme scheme) {
    const GamepadFillStyle fill = GamepadFillReads::currentFill(m_editor.customization(), target, scheme);
    // A fill can hold several colours, so one representative colour decides whether the whole fill
    // counts as visible.
    const double alpha = Appearance::representativeColor(fill).alpha;
    // The earlier opacity is not remembered: a fill at 0.4 goes to 0, and the next toggle brings
    // it to 1, not back to 0.4. An alpha of exactly 0.001 counts as hidden because the comparison
    // is strict.
    setFill(fill.withOpacity(alpha > hiddenAlpha ? 0 : 1), target, scheme);
}

void GamepadFillWrites::selectAccentPreset(const GamepadControlIdentity& identity,
                                           GamepadAccentStyle accent) {
    // Fetched outside the lambda, which is given only the control's layout, while the preset also
    // needs the accent of the whole keypad.
    const GamepadAccentStyle keypadAccent = m_editor.customization().accentStyle;
    updateButtonCustomization(identity, [&](GamepadButtonCustomization& layout) {
        Edits::applyAccentPreset(layout, accent, keypadAccent);
    });
}

void GamepadFillWrites::setThumbstickColor(const GamepadRGBAColor& color,
                                           const GamepadControlIdentity& identity, ColorScheme scheme) {
    const GamepadRGBAColor normalized = color.normalized();
    updateButtonCustomization(identity, [&](GamepadButtonCustomization& layout) {
        Edits::setKnobColor(layout, normalized, scheme);
    });
}

void GamepadFillWrites::clearThumbstickColor(const GamepadControlIdentity& identity, ColorScheme scheme) {
    updateButtonCustomization(
        identity, [&](GamepadButtonCustomization& layout) { Edits::clearKnobColor(layout, scheme); });
}

void GamepadFillWrites::toggleThumbstickVisibility(const GamepadControlIdentity& identity,
                                                   ColorScheme scheme) {
    GamepadRGBAColor color = GamepadFillReads::thumbstickColor(m_editor.customization(), identity, scheme);
    // Only alpha is altered, so red, green and blue are written back with it and the knob returns
    // in its own colour when shown again.
    color.alpha = color.alpha > hiddenAlpha ? 0 : 1;
    setThumbstickColor(color, identity, scheme);
}

// The result is optional so that the text edits in GamepadGradientEdits, which give nullopt for
// unusable input, fit in directly. A returned gradient is normalised by setGradient, so edit need
// not do that itself.
void GamepadFillWrites::editGradient(
    const GamepadFillEditorTarget& target, ColorScheme scheme,
    const std::function<std::optional<GamepadGradientFill>(const GamepadGradientFill&)>& edit) {
    if (const auto gradient =
            edit(GamepadFillReads::currentGradient(m_editor.customization(), target, scheme)))
        setGradient(*gradient, target, scheme);
}

}  // namespace tavelo

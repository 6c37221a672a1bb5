#pragma once

#include <QColor>
#include <optional>

#include "design/ColorScheme.h"
#include "model/GamepadAccentStyle.h"
#include "model/GamepadButtonCustomization.h"
#include "model/GamepadCustomControlKind.h"
#include "model/GamepadCustomization.h"
#include "model/GamepadFillStyle.h"
#include "model/GamepadRGBAColor.h"
#include "model/style/GamepadControlIcon.h"
#include "model/style/GamepadControlPresentationState.h"
#include "model/style/GamepadControlVisualStyle.h"
#include "model/style/GamepadHapticFeedback.h"
#include "model/style/GamepadHapticStyle.h"

namespace tavelo {

// The final look of one control in one state, worked out once before drawing: the document's fill or
// accent, then the control's style token, then its own visual style, then its own icon and haptics.
// Lengths are in points.
struct GamepadResolvedControlPresentation {
    GamepadFillStyle fillStyle = GamepadFillStyle::solid(GamepadRGBAColor::fallbackGrey());  // normalised
    GamepadRGBAColor foregroundColor;                                                        // label colour
    GamepadRGBAColor strokeColor;
    double strokeWidth = 1;  // 0...12
    GamepadRGBAColor shadowColor{0, 0, 0, 0};
    double shadowRadius = 0;                    // 0...64
    double shadowX = 0;                         // -64...64
    double shadowY = 0;                         // -64...64
    std::optional<GamepadRGBAColor> glowColor;  // none: no glow
    double glowRadius = 0;                      // 0...64
    double opacity = 1;                         // 0...1
    double scale = 1;                           // 0.5...1.5, about the centre
    double blurRadius = 0;                      // 0...24
    std::optional<GamepadControlIcon> icon;
    GamepadHapticStyle hapticStyle = GamepadHapticStyle::light;  // always hapticFeedback.style
    GamepadHapticFeedback hapticFeedback;

    // `values` brought into range: colours, fill and icon normalised (a blank icon becomes none); a number
    // that is not finite becomes the lower bound of its range, others are clamped. The haptics are
    // `feedback` normalised, or without one a single pulse of `values.hapticStyle` with its defaults;
    // `values.hapticFeedback` is not read.
    static GamepadResolvedControlPresentation clamped(const GamepadResolvedControlPresentation& values,
                                                      const std::optional<GamepadHapticFeedback>& feedback);

    // The look of a control in `state`. `accent` is the one the caller works out (the control's own, else
    // the document's); the layout's own accent wins over it anyway.
    static GamepadResolvedControlPresentation resolve(const GamepadCustomization& document,
                                                      const GamepadButtonCustomization& layout,
                                                      std::optional<GamepadAccentStyle> accent,
                                                      GamepadCustomControlKind kind,
                                                      GamepadControlPresentationState state,
                                                      ColorScheme scheme);

    // Lays the overrides of `style` for `state` over this look; unset overrides change nothing.
    void applyingState(const GamepadControlVisualStyle& style, GamepadControlPresentationState state);

    QColor foregroundDrawingColor() const;
    QColor strokeDrawingColor() const;
    QColor shadowDrawingColor() const;
    // None when there is no glow colour.
    std::optional<QColor> glowDrawingColor() const;

    friend bool operator==(const GamepadResolvedControlPresentation&,
                           const GamepadResolvedControlPresentation&) = default;
};

// Pressed and active draw the pressed look.
constexpr bool isPressedLook(GamepadControlPresentationState state) {
    return state == GamepadControlPresentationState::pressed ||
           state == GamepadControlPresentationState::active;
}

}  // namespace tavelo

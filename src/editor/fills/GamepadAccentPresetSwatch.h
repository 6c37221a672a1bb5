#pragma once

#include <QAbstractButton>

#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistSchemeLink.h"
#include "model/GamepadAccentStyle.h"

namespace tavelo {

// One accent preset as a 28-point swatch of its subtle colour for the scheme being edited, outlined in
// blue when it is the control's preset in use. The focus ring goes round it from outside, in room of its
// own, so it never reads as that outline.
class GamepadAccentPresetSwatch : public QAbstractButton {
    Q_OBJECT

public:
    GamepadAccentPresetSwatch(ColorSchemeSource& schemes, GamepadAccentStyle accent,
                              QWidget* parent = nullptr);

    // "Mono", "Blue", "Green", "Purple", "Pink" and "Slate" (amber).
    static QString accessibleTitle(GamepadAccentStyle accent);

    GamepadAccentStyle accent() const { return m_accent; }
    void show(ColorScheme editingScheme, bool selected);
    bool isSelected() const { return m_selected; }

    // The swatch's side, and the widget's with the ring's room around it, in points.
    static constexpr int swatchSide = 28;
    static constexpr int side = swatchSide + 2 * int(GeistFocusRing::outsideRoom);

    QSize sizeHint() const override { return {side, side}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GamepadAccentStyle m_accent;
    ColorScheme m_editingScheme = ColorScheme::light;
    bool m_selected = false;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo

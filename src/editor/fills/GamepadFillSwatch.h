#pragma once

#include <QAbstractButton>
#include <optional>

#include "design/widgets/GeistSchemeLink.h"
#include "model/GamepadFillStyle.h"

namespace tavelo {

class GamepadImageFillCache;
class GeistFocusRing;

// A fill drawn as a preview in a rounded rectangle: over the checkerboard, outlined faintly in white. It is
// a button, so a swatch can open its popover; a preview simply connects nothing.
class GamepadFillSwatch : public QAbstractButton {
    Q_OBJECT

public:
    GamepadFillSwatch(ColorSchemeSource& schemes, GamepadImageFillCache& images, qreal cornerRadius,
                      QWidget* parent = nullptr);

    void setFill(const GamepadFillStyle& fill);
    const std::optional<GamepadFillStyle>& fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GamepadImageFillCache& m_images;
    qreal m_cornerRadius;
    std::optional<GamepadFillStyle> m_fill;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo

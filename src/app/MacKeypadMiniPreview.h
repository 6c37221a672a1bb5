#pragma once

#include <QWidget>

#include "design/widgets/GeistSchemeLink.h"
#include "model/GamepadCustomization.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"

namespace tavelo {

// A read-only picture of a keypad inside a drawn phone body, scaled to whatever room it is given. The
// keypad uses its own colour-scheme preference; the phone body follows it too. The picture (its shadows
// and blurs included) is drawn once and kept until the keypad, the size or the scheme changes, so the
// page around it repaints without drawing the keypad again.
class MacKeypadMiniPreview : public QWidget {
    Q_OBJECT

public:
    MacKeypadMiniPreview(ColorSchemeSource& schemes, qreal deviceChromePadding, qreal minimumPreviewPadding,
                         QWidget* parent = nullptr);

    void setCustomization(const GamepadCustomization& customization,
                          GamepadCustomization::LabelProvider labels);
    const GamepadCustomization& customization() const { return m_customization; }

    // How the preview fits a room of `room` points: the canvas size and the scale (at least 0.001).
    struct Fit {
        QSizeF canvas;
        double scale = 1;
    };
    static Fit fit(const GamepadCustomization& customization, QSizeF room, qreal deviceChromePadding,
                   qreal minimumPreviewPadding);
    // The scheme the keypad is drawn in: the document's preference, else the window's.
    static ColorScheme keypadScheme(const GamepadCustomization& customization, ColorScheme window);

    // How many times the picture was drawn, for tests.
    int pictureDrawCount() const { return m_pictureDrawCount; }
    // The kept picture's size in device pixels, for tests.
    QSize pictureSize() const { return m_picture.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Draws the picture, shadow included, into an image just large enough for it.
    void drawPicture(ColorScheme scheme, qreal ratio);

    GamepadCustomization m_customization;
    GamepadCustomization::LabelProvider m_labels;
    qreal m_deviceChromePadding;
    qreal m_minimumPreviewPadding;
    GamepadImageFillCache m_images;
    GamepadFillPainter m_fills{m_images};
    QImage m_picture;
    QPointF m_pictureOrigin;  // where the picture goes in the widget, in points
    QSize m_pictureRoom;      // the widget's size the picture was drawn for
    ColorScheme m_pictureScheme = ColorScheme::light;
    int m_pictureDrawCount = 0;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

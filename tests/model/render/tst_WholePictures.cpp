/*
 * Checks that painted pictures reach their full size at device-pixel ratios 1, 1.5 and 2, where
 * mixing up points and pixels would leave a part empty or cut off. Each picture is drawn at the
 * same place on a green surface, either straight onto an image or by a child widget of a window
 * rendered into one. The pixels that are no longer green are then counted in the frame's top-left
 * and bottom-right quarters and compared.
 */
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <functional>
#include <vector>

#include "model/render/GamepadBlur.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"
#include "model/render/GamepadRenderedControlFace.h"
#include "model/render/KeptPicture.h"
#include "model/render/RenderTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

namespace {

// Every picture covers this frame, in points, drawn at kOffset within a 90 x 70 point surface.
const QRectF kFrame(0, 0, 64, 48);
// Offset and surface come to whole pixels at all three ratios, such as (15, 9) and 135 x 105 at
// 1.5, and the frame ends at (74, 54), inside the surface.
const QPoint kOffset(10, 6);
const QSize kSurface(90, 70);
const QColor kBackground(0, 255, 0);

using Picture = std::function<void(QPainter&)>;

GamepadImageFillCache& imageCache() {
    static GamepadImageFillCache cache;
    return cache;
}

GamepadTileFill checkerTile() {
    GamepadTileFill tile;
    tile.pattern = GamepadTilePattern::checker;
    tile.foregroundColor = {0, 0, 0, 1};
    tile.backgroundColor = {0, 0, 0, 0};
    return tile;
}

// The image is one plain colour, so it does not matter which part of the square the fill mode
// shows in the 64 x 48 frame.
GamepadImageFill solidImageFill() {
    GamepadImageFill fill;
    fill.data = encodedImage(solidImage(4, 4, QColor(200, 30, 30)));
    fill.contentMode = GamepadImageContentMode::fill;
    return fill;
}

// A dimmed face is drawn as one faded group.
void paintDimmedFace(QPainter& painter) {
    GamepadResolvedControl control;
    control.size = kFrame.size();
    control.controlKind = GamepadCustomControlKind::button;
    control.shape = GamepadButtonShapeStyle::rectangle;
    control.layoutCustomization.fillStyle = GamepadFillStyle::solid({0.1, 0.1, 0.9, 1});
    control.layoutCustomization.shadowStrength = 0;
    const GamepadCustomization document;
    const GamepadFillPainter fills(imageCache());
    GamepadRenderedControlFace(control, document, GamepadControlPresentationState::disabled,
                               ColorScheme::light)
        .paint(painter, fills);
}

// Squares of 16 points, each kept as a picture of its own.
void paintKeptSquares(QPainter& painter) {
    // Four by three squares with gaps of 4 points. They share one look and stand 16 points apart,
    // which is 24 pixels at ratio 1.5 and whole at the others, so one kept picture can serve them
    // all.
    for (int y = 0; y < 48; y += 16) {
        for (int x = 0; x < 64; x += 16) {
            const QRectF square(x, y, 12, 12);
            KeptPicture::paint(painter, square, "whole pictures: a black square",
                               [square](QPainter& p) { p.fillRect(square, Qt::black); });
        }
    }
}

struct NamedPicture {
    const char* name;
    Picture paint;
};

const std::vector<NamedPicture>& pictures() {
    static const std::vector<NamedPicture> all{
        {"tile pattern", [](QPainter& p) { GamepadFillPainter::paintTileFill(p, kFrame, checkerTile()); }},
        {"checkerboard behind an image",
         [](QPainter& p) { GamepadFillPainter::paintAlphaCheckerboard(p, kFrame); }},
        {"image fill",
         [](QPainter& p) { GamepadFillPainter(imageCache()).paintImageFill(p, kFrame, solidImageFill()); }},
        {"shadow",
         [](QPainter& p) {
             // The caster is inset by 8 points to leave room for the soft edge inside the frame,
             // and the shadow has no offset, so both measured quarters get the same share.
             const QRectF caster = kFrame.adjusted(8, 8, -8, -8);
             GamepadBlur::paintShadow(p, caster, Qt::black, 3, QPointF(0, 0),
                                      [caster](QPainter& q) { q.fillRect(caster, Qt::white); });
         }},
        {"dimmed control face", paintDimmedFace},
        {"kept pictures", paintKeptSquares},
    };
    return all;
}

// The picture drawn straight into an image of the ratio.
QImage drawnOnImage(const Picture& picture, double ratio) {
    QImage image(kSurface * ratio, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter is made, so that painting is measured in points.
    image.setDevicePixelRatio(ratio);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(kOffset);
    picture(painter);
    return image;
}

// Paints its picture; it counts its size in points, whatever the ratio it is drawn at.
class PictureWidget : public QWidget {
public:
    PictureWidget(Picture picture, QWidget* parent) : QWidget(parent), m_picture(std::move(picture)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_picture(painter);
    }

private:
    Picture m_picture;
};

// The picture painted by a widget inside a window, the window rendered at the ratio.
QImage drawnByWidget(const Picture& picture, double ratio) {
    QWidget window;
    window.resize(kSurface);
    auto* widget = new PictureWidget(picture, &window);
    // The widget is exactly as large as the frame and already stands at the offset, so the picture
    // is painted from the widget's own origin without a translation.
    widget->setGeometry(QRect(kOffset, kFrame.size().toSize()));
    QImage image(kSurface * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(kBackground);
    // Drawing only the children leaves out the window's own background, which would cover the
    // green and count as ink.
    window.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Pixels of `area` (points) that are no longer the background.
int inkedPixels(const QImage& image, const QRectF& area) {
    const double ratio = image.devicePixelRatio();
    // QRect's bottom-right corner is itself part of the rectangle, hence the - 1: the top-left
    // quarter at ratio 1.5 runs from (15, 9) to (62, 44), which is 48 x 36 pixels.
    const QRect pixels(QPoint(int(area.left() * ratio), int(area.top() * ratio)),
                       QPoint(int(area.right() * ratio) - 1, int(area.bottom() * ratio) - 1));
    int count = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            count += image.pixel(x, y) != kBackground.rgb() ? 1 : 0;
    }
    return count;
}

}  // namespace

class WholePicturesTest : public QObject {
    Q_OBJECT

private slots:
    // Each picture covers its frame alike at every device-pixel ratio, on an image and through a widget
    // (whose size counts points, not pixels): its bottom-right quarter holds about as much as its top-left.
    void picturesAreWholeAtEveryRatio_data() {
        QTest::addColumn<int>("picture");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("throughWidget");
        for (int i = 0; i < int(pictures().size()); ++i) {
            for (double ratio : {1.0, 1.5, 2.0}) {
                for (bool throughWidget : {false, true}) {
                    QTest::addRow("%s, ratio %g, %s", pictures()[i].name, ratio,
                                  throughWidget ? "widget" : "image")
                        << i << ratio << throughWidget;
                }
            }
        }
    }
    void picturesAreWholeAtEveryRatio() {
        QFETCH(int, picture);
        QFETCH(double, ratio);
        QFETCH(bool, throughWidget);
        const Picture& paint = pictures()[picture].paint;
        const QImage image = throughWidget ? drawnByWidget(paint, ratio) : drawnOnImage(paint, ratio);
        const QRectF frame = kFrame.translated(kOffset);
        const QSizeF quarter = frame.size() / 2;
        const int topLeft = inkedPixels(image, QRectF(frame.topLeft(), quarter));
        const int bottomRight = inkedPixels(image, QRectF(frame.center(), quarter));
        // At ratio 1 a quarter has 32 x 24 = 768 pixels, so at least 192 must be painted. The
        // limit is low because the checker and the spaced squares leave gaps, and it keeps two
        // empty quarters from passing as alike.
        const int quarterPixels = int(quarter.width() * ratio) * int(quarter.height() * ratio);
        QVERIFY2(topLeft >= quarterPixels / 4, QByteArray::number(topLeft));
        // Multiplied out to stay in whole numbers: with 400 pixels at the top left, at least 300
        // are needed at the bottom right.
        QVERIFY2(bottomRight * 4 >= topLeft * 3,
                 QStringLiteral("top-left %1, bottom-right %2").arg(topLeft).arg(bottomRight).toUtf8());
    }
};

QTEST_MAIN(WholePicturesTest)
#include "tst_WholePictures.moc"

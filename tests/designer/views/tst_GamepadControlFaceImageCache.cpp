#include <QPainter>
#include <QTest>

#include "designer/views/GamepadControlFaceImageCache.h"
#include "designer/views/GamepadDesignerCanvasPainter.h"
#include "model/render/GamepadBlur.h"
#include "model/render/GamepadFillPainter.h"
#include "model/render/GamepadImageFillCache.h"
#include "model/render/GamepadKeypadPainter.h"
#include "model/render/RenderTestSupport.h"

using namespace tavelo;
using tavelo::testing::largestDifference;

namespace {

const QSizeF kCanvas(400, 200);
const QColor kBackground(40, 90, 60);

// A face with something at every depth: a gradient, an outline, a strong shadow and a label.
GamepadResolvedControl styledControl(QPointF center, double rotation) {
    GamepadResolvedControl c;
    c.id = GamepadControlIdentity::custom(QUuid::fromString(u"00000000-0000-4000-8000-00000000000A"));
    c.label = QStringLiteral("Jump");
    c.center = center;
    c.size = QSizeF(90, 50);
    c.rotationDegrees = rotation;
    c.shape = GamepadButtonShapeStyle::roundedRectangle;
    c.layoutCustomization.fillStyle = GamepadFillStyle(GamepadGradientFill{
        GamepadGradientType::linear, 30, {{0, {0.45, 0.3, 0.85, 1}}, {1, {0.1, 0.8, 0.9, 1}}}});
    c.layoutCustomization.shadowStrength = 2;
    return c;
}

// Looks that reach far past the face, each in its own way; `plain` is styledControl's own.
enum class Look { plain, farShadow, glow, blur, starOutline, scaledUpWithIcon, joystick, trackpad, flat };

GamepadResolvedControl withLook(GamepadResolvedControl c, Look look) {
    GamepadControlStateStyle& normal = c.layoutCustomization.visualStyle.emplace().normal;
    switch (look) {
        case Look::plain:
            c.layoutCustomization.visualStyle.reset();
            break;
        case Look::farShadow:
            normal.shadowColor = GamepadRGBAColor{0, 0, 0.3, 0.8};
            normal.shadowRadius = 24;
            normal.shadowX = -40;
            normal.shadowY = 30;
            break;
        case Look::glow:
            normal.glowColor = GamepadRGBAColor{1, 0.8, 0, 1};
            normal.glowRadius = 30;
            break;
        case Look::blur:
            normal.blurRadius = 12;
            normal.strokeWidth = 6;
            break;
        case Look::starOutline:
            // Thin points and a thick outline: its miter joins reach far past half its width.
            c.shape = GamepadButtonShapeStyle::star;
            normal.strokeWidth = 12;
            normal.strokeColor = GamepadRGBAColor{1, 1, 1, 1};
            break;
        case Look::scaledUpWithIcon:
            normal.scale = 1.5;
            c.layoutCustomization.visualStyle->icon =
                GamepadControlIcon::textIcon(QStringLiteral("W"), GamepadControlIconPlacement::bottom);
            c.layoutCustomization.visualStyle->icon->scale = 3;
            c.layoutCustomization.shadowStrength = 0;  // nothing else reaches past the face
            break;
        case Look::joystick:
            c.controlKind = GamepadCustomControlKind::joystick;
            c.label = QStringLiteral("Go");
            c.size = QSizeF(24, 24);  // the label below the centre hangs out of the face
            c.layoutCustomization.shadowStrength = 0;
            break;
        case Look::trackpad:
            c.controlKind = GamepadCustomControlKind::trackpad;
            c.size = QSizeF(30, 8);  // the pointer symbol stands taller than the face
            c.layoutCustomization.shadowStrength = 0;
            break;
        case Look::flat:
            c.layoutCustomization.visualStyle.reset();
            c.layoutCustomization.shadowStrength = 0;
            break;
    }
    return c;
}

GamepadCustomization labelledDocument() {
    GamepadCustomization d = GamepadCustomization::defaultValue().normalized();
    d.showsButtonLabels = true;
    return d;
}

GamepadDesignerCanvasScene twoControlScene() {
    GamepadDesignerCanvasScene scene;
    scene.document = labelledDocument();
    scene.canvas = kCanvas;
    scene.controls = {styledControl({100, 100}, 0), styledControl({280, 90}, 20)};
    scene.controls[1].id =
        GamepadControlIdentity::custom(QUuid::fromString(u"00000000-0000-4000-8000-00000000000B"));
    return scene;
}

}  // namespace

Q_DECLARE_METATYPE(Look)

class GamepadControlFaceImageCacheTest : public QObject {
    Q_OBJECT

private slots:
    void cachedFaceLooksLikeTheFaceDrawnDirectly_data();
    void cachedFaceLooksLikeTheFaceDrawnDirectly();
    void faceImageIsAsLargeAsTheFaceReaches();
    void repaintDrawsOnlyTheFacesThatChanged();
    void backgroundFollowsTheDocumentAndTheScale();
    void switchedSetupLooksAsDrawnByANewPainter();
};

void GamepadControlFaceImageCacheTest::cachedFaceLooksLikeTheFaceDrawnDirectly_data() {
    QTest::addColumn<double>("ratio");  // device pixels per view point
    QTest::addColumn<double>("scale");  // view points per canvas point
    QTest::addColumn<QPointF>("center");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<Look>("look");

    QTest::newRow("1x upright") << 1.0 << 1.0 << QPointF(100, 100) << 0.0 << false << Look::plain;
    QTest::newRow("2x between pixels") << 2.0 << 1.14 << QPointF(100.3, 99.71) << 0.0 << false << Look::plain;
    QTest::newRow("2x turned") << 2.0 << 1.14 << QPointF(101.25, 98.6) << 15.0 << false << Look::plain;
    QTest::newRow("1.5x turned and lifted")
        << 1.5 << 0.8 << QPointF(140.4, 120.1) << -33.0 << true << Look::plain;
    // Whatever a face reaches is in its image.
    QTest::newRow("far shadow") << 2.0 << 1.0 << QPointF(200.3, 90.6) << 0.0 << false << Look::farShadow;
    QTest::newRow("far shadow turned") << 1.0 << 1.0 << QPointF(200, 90) << 40.0 << false << Look::farShadow;
    QTest::newRow("glow") << 2.0 << 1.0 << QPointF(200.2, 100.4) << 0.0 << false << Look::glow;
    QTest::newRow("glow turned, lifted") << 1.0 << 1.14 << QPointF(170, 90) << 25.0 << true << Look::glow;
    QTest::newRow("blurred face") << 2.0 << 1.0 << QPointF(200.7, 100.1) << 0.0 << false << Look::blur;
    QTest::newRow("blurred face turned") << 1.0 << 1.0 << QPointF(200, 100) << 60.0 << true << Look::blur;
    QTest::newRow("star outline") << 2.0 << 1.0 << QPointF(200.5, 100.5) << 0.0 << false << Look::starOutline;
    QTest::newRow("star outline turned")
        << 1.0 << 1.0 << QPointF(200, 100) << 17.0 << false << Look::starOutline;
    QTest::newRow("scaled up, icon below")
        << 2.0 << 1.0 << QPointF(200.4, 100.8) << 0.0 << false << Look::scaledUpWithIcon;
    QTest::newRow("joystick's long label")
        << 2.0 << 1.0 << QPointF(200.3, 80.2) << 0.0 << true << Look::joystick;
    QTest::newRow("small trackpad") << 2.0 << 1.0 << QPointF(200.1, 80.9) << 0.0 << false << Look::trackpad;
}

// The face copied from its image matches the face drawn straight onto the canvas, at any ratio, zoom,
// place between pixels and rotation.
void GamepadControlFaceImageCacheTest::cachedFaceLooksLikeTheFaceDrawnDirectly() {
    QFETCH(double, ratio);
    QFETCH(double, scale);
    QFETCH(QPointF, center);
    QFETCH(double, rotation);
    QFETCH(bool, selected);
    QFETCH(Look, look);

    GamepadImageFillCache images;
    const GamepadFillPainter fills(images);
    const GamepadCustomization document = labelledDocument();
    const GamepadResolvedControl control = withLook(styledControl(center, rotation), look);
    const GamepadControlFaceOptions options{true, selected};
    const auto paintFace = [&](QPainter& p, const GamepadControlFaceOptions& drawn) {
        GamepadKeypadPainter(fills).paintControl(
            p, document, control, GamepadControlPresentationState::normal, ColorScheme::light, drawn);
    };
    const auto faceBounds = [&] {
        return GamepadRenderedControlFace(control, document, GamepadControlPresentationState::normal,
                                          ColorScheme::light, options)
            .paintBounds();
    };
    const auto frame = [&](const std::function<void(QPainter&)>& paint) {
        QImage image((kCanvas * scale * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(kBackground);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paint(p);
        return image;
    };

    GamepadControlFaceImageCache cache;
    cache.prepare(document, ColorScheme::light, {control});
    const QImage direct = frame([&](QPainter& p) { paintFace(p, options); });
    const QImage cached =
        frame([&](QPainter& p) { cache.paint(p, control, options, faceBounds, paintFace); });
    QCOMPARE(cache.drawnImageCount(), 1);
    QCOMPARE(cached.size(), direct.size());
    QCOMPARE_LE(largestDifference(cached, direct), 3);
    QVERIFY(cached != frame([](QPainter&) {}));  // the face is there at all
}

// A face without shadow or glow keeps an image of its own size and its outline, not of a generous guess
// at what it might reach.
void GamepadControlFaceImageCacheTest::faceImageIsAsLargeAsTheFaceReaches() {
    GamepadImageFillCache images;
    const GamepadFillPainter fills(images);
    GamepadDesignerCanvasPainter painter(fills);
    GamepadDesignerCanvasScene scene = twoControlScene();
    scene.controls = {withLook(styledControl({100, 100}, 0), Look::flat)};
    QImage image(scene.viewSize().toSize(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    painter.paint(p, scene, QRectF(QPointF(0, 0), scene.viewSize()));
    // 90 × 50 with its 1-point outline, and a pixel more on each side for antialiasing.
    QCOMPARE_LE(painter.faceImages().heldPixels(), 94 * 54);
}

// Painting the canvas again copies every face; a change draws afresh only the faces it touches, and a
// change of the scheme, the ratio or the rest of the document draws them all.
void GamepadControlFaceImageCacheTest::repaintDrawsOnlyTheFacesThatChanged() {
    GamepadImageFillCache images;
    const GamepadFillPainter fills(images);
    GamepadDesignerCanvasPainter painter(fills);
    GamepadDesignerCanvasScene scene = twoControlScene();
    double ratio = 1;
    const auto paint = [&] {
        QImage image((scene.viewSize() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        painter.paint(p, scene, QRectF(QPointF(0, 0), scene.viewSize()));
        return painter.faceImages().drawnImageCount();
    };

    QCOMPARE(paint(), 2);
    QCOMPARE(paint(), 2);

    scene.controls[0].center += QPointF(7, -3);  // whole pixels: the same image, copied elsewhere
    QCOMPARE(paint(), 2);
    // Between pixels: drawn again, as a drag draws it, keeping no picture of its parts for a place it
    // passes through.
    const int kept = GamepadBlur::sharedShadowCount();
    scene.controls[0].center += QPointF(0.5, 0);
    QCOMPARE(paint(), 3);
    QCOMPARE(GamepadBlur::sharedShadowCount(), kept);

    scene.controls[1].layoutCustomization.fillStyle = GamepadFillStyle::solid({0.9, 0.2, 0.2, 1});
    QCOMPARE(paint(), 4);
    scene.controls[1].label = QStringLiteral("Fire");
    QCOMPARE(paint(), 5);
    scene.selection = {scene.controls[0].id, {scene.controls[0].id}, true};  // lifted by its shadow
    QCOMPARE(paint(), 6);

    scene.document.accentStyle = scene.document.accentStyle == GamepadAccentStyle::blue
                                     ? GamepadAccentStyle::purple
                                     : GamepadAccentStyle::blue;
    QCOMPARE(paint(), 8);
    scene.scheme = ColorScheme::dark;
    QCOMPARE(paint(), 10);
    ratio = 2;
    QCOMPARE(paint(), 12);
    scene.displayScale = 1.5;
    QCOMPARE(paint(), 14);

    // A control that leaves the canvas gives its image up.
    scene.controls.pop_back();
    QCOMPARE(paint(), 14);
    QCOMPARE(painter.faceImages().count(), 1);
}

// The background and grid are copied from an image too: a new background colour, the grid turned on or
// another zoom show at the next repaint.
void GamepadControlFaceImageCacheTest::backgroundFollowsTheDocumentAndTheScale() {
    GamepadImageFillCache images;
    const GamepadFillPainter fills(images);
    GamepadDesignerCanvasPainter painter(fills);
    GamepadDesignerCanvasScene scene = twoControlScene();
    scene.document.backgroundLightFillStyle = GamepadFillStyle::solid({1, 0, 0, 1});
    const auto paint = [&] {
        QImage image(scene.viewSize().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paint(p, scene, QRectF(QPointF(0, 0), scene.viewSize()));
        return image;
    };
    const QPoint empty(155, 173);  // no control, no grid or centre line
    QCOMPARE(paint().pixelColor(empty), QColor(Qt::red));
    scene.document.backgroundLightFillStyle = GamepadFillStyle::solid({0, 0, 1, 1});
    QCOMPARE(paint().pixelColor(empty), QColor(Qt::blue));

    GamepadDesignMetadata metadata = GamepadDesignMetadata::defaultMetadata();
    metadata.grid.showsGrid = true;
    metadata.grid.gridSize = 10;
    scene.document.designMetadata = metadata;
    const QImage gridded = paint();
    QVERIFY(gridded.pixelColor(QPoint(150, 173)) != QColor(Qt::blue));  // a grid line every 10 points
    QCOMPARE(gridded.pixelColor(empty), QColor(Qt::blue));

    scene.displayScale = 1.5;
    const QImage zoomed = paint();
    QCOMPARE(zoomed.size(), (kCanvas * 1.5).toSize());
    QCOMPARE(zoomed.pixelColor(QPoint(580, 280)), QColor(Qt::blue));  // as far down as the canvas now reaches
}

// After a setup switch the canvas's painter draws the new setup's faces and background into the memory of
// the old ones: nothing of the old setup shows, the frame is the one a new painter draws.
void GamepadControlFaceImageCacheTest::switchedSetupLooksAsDrawnByANewPainter() {
    GamepadDesignerCanvasScene first = twoControlScene();
    first.document.backgroundLightFillStyle = GamepadFillStyle::solid({1, 0, 0, 1});
    // Faces of the same sizes, so their images fit the old ones' memory, but another fill and label.
    GamepadDesignerCanvasScene second = first;
    second.document.backgroundLightFillStyle = GamepadFillStyle::solid({0, 0.5, 0, 1});
    for (GamepadResolvedControl& control : second.controls) {
        control.layoutCustomization.fillStyle = GamepadFillStyle::solid({0.9, 0.9, 0.2, 1});
        control.label = QStringLiteral("Go");
    }
    const auto paint = [](GamepadDesignerCanvasPainter& painter, const GamepadDesignerCanvasScene& scene) {
        QImage image((scene.viewSize() * 2).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(Qt::transparent);
        QPainter p(&image);
        painter.paint(p, scene, QRectF(QPointF(0, 0), scene.viewSize()));
        return image;
    };
    GamepadImageFillCache images;
    const GamepadFillPainter fills(images);
    GamepadDesignerCanvasPainter switched(fills);
    const QImage before = paint(switched, first);
    const int drawnBefore = switched.faceImages().drawnImageCount();
    const QImage after = paint(switched, second);
    QCOMPARE(switched.faceImages().drawnImageCount() - drawnBefore, 2);
    GamepadDesignerCanvasPainter fresh(fills);
    QCOMPARE(after, paint(fresh, second));
    QVERIFY(after != before);
}

QTEST_MAIN(GamepadControlFaceImageCacheTest)
#include "tst_GamepadControlFaceImageCache.moc"

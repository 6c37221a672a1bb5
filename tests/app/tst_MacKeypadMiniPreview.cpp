/*
 * Checks how the keypad preview places a phone in the room it is given, which scheme colours it
 * takes and when it draws its picture again. The static fit function gives the canvas and the
 * scale, and the picture tests call it again to work out which pixels to look at. Widget tests set
 * a customization and a size and then grab or render, since the draw counter is read only after a
 * paint. The numbers 24 and 18 must be the same in the constructor and in fit, or the computed
 * points miss the picture.
 */
#include <QTest>

#include "app/MacKeypadMiniPreview.h"
#include "design/ColorSchemeSource.h"

using namespace tavelo;

namespace {

// Builds a default keypad that differs only in frame and scheme. The background fill is cleared so
// that the screen colour comes from the scheme alone, which the black and white pixel checks rely
// on.
GamepadCustomization onFrame(const QString& frameID, GamepadColorSchemePreference scheme) {
    GamepadCustomization layout = GamepadCustomization::makeDefaultKeypad();
    layout.deviceCanvas.frameID = frameID;
    layout.colorSchemePreference = scheme;
    layout.backgroundFillStyle.reset();
    return layout;
}

}  // namespace

class tst_MacKeypadMiniPreview : public QObject {
    Q_OBJECT

private slots:
    void fitsTheDeviceIntoTheRoom_data() {
        QTest::addColumn<QString>("frameID");
        QTest::addColumn<QSizeF>("room");
        QTest::addColumn<QSizeF>("canvas");
        QTest::addColumn<double>("scale");
        const QSizeF landscape(874, 402);
        // The room loses 18 on each side and the canvas gains 24 in each dimension. Height gives
        // 264 / 426, about 0.62, and width gives 964 / 898, about 1.07, so the smaller one, the
        // height, decides.
        QTest::newRow("landscape, height bound") << QStringLiteral("iphone-17-pro-landscape")
                                                 << QSizeF(1000, 300) << landscape << (300.0 - 36) / 426;
        // The same room with the sides swapped: the tall side is now 874 + 24 = 898, so the scale
        // falls to 264 / 898, about 0.29.
        QTest::newRow("portrait stands tall") << QStringLiteral("iphone-17-pro-portrait") << QSizeF(1000, 300)
                                              << landscape.transposed() << (300.0 - 36) / 898;
        QTest::newRow("unknown frame is the default")
            << QStringLiteral("not a phone") << QSizeF(1000, 300) << landscape << (300.0 - 36) / 426;
        // With no room the margins would leave -36, so one point is used in its place and the
        // scale stays positive. Width decides here, as 1 / 898 is less than 1 / 426.
        QTest::newRow("no room scales for one point")
            << QStringLiteral("iphone-17-pro-landscape") << QSizeF(0, 0) << landscape << 1.0 / 898;
        // The scale is not capped at 1: 3964 / 898 is about 4.41, while the height alone would
        // allow about 9.3.
        QTest::newRow("much room scales up") << QStringLiteral("iphone-17-pro-landscape")
                                             << QSizeF(4000, 4000) << landscape << (4000.0 - 36) / 898;
    }
    void fitsTheDeviceIntoTheRoom() {
        QFETCH(QString, frameID);
        QFETCH(QSizeF, room);
        QFETCH(QSizeF, canvas);
        QFETCH(double, scale);
        const auto fit =
            MacKeypadMiniPreview::fit(onFrame(frameID, GamepadColorSchemePreference::system), room, 24, 18);
        QCOMPARE(fit.canvas, canvas);
        // The lower bound of 0.001 changes none of these rows, as the smallest scale, 1 / 898, is
        // about 0.0011. The comparison is fuzzy because both sides are floating-point quotients.
        QVERIFY2(qFuzzyCompare(fit.scale, std::max(scale, 0.001)), qPrintable(QString::number(fit.scale)));
    }

    // A dark keypad without a background of its own previews on black while the window is light.
    void keypadSchemeOverridesTheWindow() {
        ManualColorSchemeSource schemes(ColorScheme::light);
        MacKeypadMiniPreview preview(schemes, 24, 18);
        preview.setCustomization(
            onFrame(QStringLiteral("iphone-17-pro-landscape"), GamepadColorSchemePreference::dark), {});
        preview.resize(600, 320);
        const QImage dark = preview.grab().toImage();
        preview.setCustomization(
            onFrame(QStringLiteral("iphone-17-pro-landscape"), GamepadColorSchemePreference::light), {});
        const QImage light = preview.grab().toImage();
        // A point of the screen near its top-left corner, clear of every control.
        const auto fit = MacKeypadMiniPreview::fit(onFrame({}, GamepadColorSchemePreference::dark),
                                                   QSizeF(600, 320), 24, 18);
        // The canvas is centred in the 600 by 320 widget, so its corner lies half its scaled size
        // from (300, 160). The scale is 564 / 898, about 0.628, which puts the corner near (25.5,
        // 33.8) and the probe at (46, 42).
        const QPointF screenTopLeft(300 - 874 * fit.scale / 2, 160 - 402 * fit.scale / 2);
        const QPoint probe = (screenTopLeft + QPointF(20, 8)).toPoint();
        QCOMPARE(QColor(dark.pixel(probe)), QColor(Qt::black));
        QCOMPARE(QColor(light.pixel(probe)), QColor(Qt::white));
        // A keypad set to follow the system takes the scheme passed in, here dark.
        QCOMPARE(MacKeypadMiniPreview::keypadScheme(onFrame({}, GamepadColorSchemePreference::system),
                                                    ColorScheme::dark),
                 ColorScheme::dark);
        QCOMPARE(preview.accessibleName(), QStringLiteral("Active keypad preview"));
    }

    // The picture, shadows included, is drawn once and repainted from what was kept, until the keypad,
    // the size or the scheme changes; what shows is the same either way.
    void keepsItsPictureUntilSomethingChanges() {
        ManualColorSchemeSource schemes(ColorScheme::light);
        MacKeypadMiniPreview preview(schemes, 24, 18);
        preview.setCustomization(GamepadCustomization::defaultValue().normalized(), {});
        preview.resize(600, 320);
        const QImage first = preview.grab().toImage();
        QCOMPARE(preview.pictureDrawCount(), 1);
        // A second grab must match pixel for pixel while the counter stays at 1, so it was painted
        // from the kept picture.
        QCOMPARE(preview.grab().toImage(), first);
        QCOMPARE(preview.pictureDrawCount(), 1);

        preview.resize(500, 320);
        (void)preview.grab();
        QCOMPARE(preview.pictureDrawCount(), 2);
        schemes.setColorScheme(ColorScheme::dark);
        (void)preview.grab();
        QCOMPARE(preview.pictureDrawCount(), 3);
        // An equal customization set again still counts as a change: the counter goes from 3 to 4.
        preview.setCustomization(GamepadCustomization::defaultValue().normalized(), {});
        (void)preview.grab();
        QCOMPARE(preview.pictureDrawCount(), 4);
        // Back at the first scheme and size, the new picture must equal the first one, so nothing
        // of the dark or narrower drawing may linger.
        schemes.setColorScheme(ColorScheme::light);
        preview.resize(600, 320);
        QCOMPARE(preview.grab().toImage(), first);
    }

    // The kept picture is the phone and its shadow only: the empty room around them is neither stored nor
    // cleared.
    void keepsOnlyThePhoneAndItsShadow() {
        ManualColorSchemeSource schemes(ColorScheme::light);
        MacKeypadMiniPreview preview(schemes, 24, 18);
        preview.setCustomization(
            onFrame(QStringLiteral("iphone-17-pro-landscape"), GamepadColorSchemePreference::light), {});
        preview.resize(1000, 300);
        QImage shown(preview.size(), QImage::Format_ARGB32_Premultiplied);
        // The image starts transparent and the render flags leave out the window background, so a
        // pixel the preview does not paint keeps alpha 0. With the default flags the background
        // would fill the room and hide the difference.
        shown.fill(Qt::transparent);
        preview.render(&shown, {}, {}, QWidget::DrawChildren);
        const auto fit = MacKeypadMiniPreview::fit(preview.customization(), QSizeF(1000, 300), 24, 18);
        // At a scale of 264 / 426 the phone is about 556.5 wide and the picture at most about
        // 580.8, so the kept width must lie between 556 and 581, far below the room's 1000.
        const double phoneWidth = (874 + 24) * fit.scale;
        // The shadow reaches 18 points (scaled) past the phone on each side, and a pixel more for rounding.
        const double pictureWidth = phoneWidth + 2 * 18 * fit.scale + 2;
        QVERIFY2(preview.pictureSize().width() <= std::ceil(pictureWidth),
                 qPrintable(QString::number(preview.pictureSize().width())));
        QVERIFY(preview.pictureSize().width() >= std::floor(phoneWidth));
        // Left and right of the shadow, the room shows nothing; the phone's edge is its dark body.
        QCOMPARE(qAlpha(shown.pixel(int(500 - pictureWidth / 2 - 4), 150)), 0);
        QCOMPARE(qAlpha(shown.pixel(int(500 + pictureWidth / 2 + 4), 150)), 0);
        // Row 150 is the middle of the height. The points checked are x = 205 and x = 794, just
        // outside the shadow, and x = 224, about three pixels inside the phone's left edge.
        QCOMPARE(qAlpha(shown.pixel(int(500 - phoneWidth / 2 + 3), 150)), 255);
    }
};

// The widgets need an application object, which this main function creates. The moc file is
// included below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_MacKeypadMiniPreview)
#include "tst_MacKeypadMiniPreview.moc"

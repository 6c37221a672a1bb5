/*
 * Pins the frame and scale arithmetic the designer builds on: unions of frames, the tolerance for
 * calling two frames equal, and the fallbacks for unusable scales and canvas sizes. The tests pass
 * literal rectangles to free functions, so they share no state and do not depend on their order.
 * The tolerance rows feed one body that checks framesDiffer and framesMatch as exact opposites.
 */
#include <QTest>
#include <limits>

#include "designer/DesignerGeometry.h"
#include "designer/DesignerTestSupport.h"
#include "designer/GamepadDesignerSelection.h"

using namespace tavelo;
using namespace tavelo::testing;

class tst_DesignerGeometry : public QObject {
    Q_OBJECT

private slots:
    void unionCountsEmptyFrames() {
        // A zero-size control still widens the bounds, which QRectF's own union would not do.
        const std::vector<QRectF> frames{QRectF(10, 10, 20, 20), QRectF(100, 80, 0, 0)};
        // The empty frame's own position (100, 80) is the far corner, so the size is 100 - 10 by
        // 80 - 10.
        COMPARE_RECT(*unionOfFrames(frames), QRectF(10, 10, 90, 70));
        QVERIFY(!unionOfFrames({}).has_value());
        // A negative size is turned round first: x 50 with width -10 covers 40 to 50.
        COMPARE_RECT(*unionOfFrames({QRectF(50, 60, -10, -20)}), QRectF(40, 40, 10, 20));
    }

    void selectionBoundsOfControls() {
        const auto a = GamepadControlIdentity::builtin(GameButton::up);
        const auto b = GamepadControlIdentity::builtin(GameButton::down);
        QVERIFY(!selectionBounds({}).has_value());
        COMPARE_RECT(*selectionBounds({placedControl(a, QRectF(0, 0, 10, 10))}), QRectF(0, 0, 10, 10));
        COMPARE_RECT(*selectionBounds(
                         {placedControl(a, QRectF(0, 0, 10, 10)), placedControl(b, QRectF(30, 40, 0, 0))}),
                     QRectF(0, 0, 30, 40));
    }

    void framesDifferBeyondATenth_data() {
        QTest::addColumn<QRectF>("other");
        QTest::addColumn<bool>("differs");
        QTest::newRow("same") << QRectF(10, 10, 50, 50) << false;
        QTest::newRow("x 0.1") << QRectF(10.1, 10, 50, 50) << false;
        QTest::newRow("width 0.11") << QRectF(10, 10, 50.11, 50) << true;
        QTest::newRow("x 0.2") << QRectF(10.2, 10, 50, 50) << true;
        QTest::newRow("negative size standardised") << QRectF(60, 60, -50, -50) << false;
        // Comparisons with NaN are false, so a plain "difference > 0.1" would report no change
        // here.
        QTest::newRow("not a number") << QRectF(std::numeric_limits<double>::quiet_NaN(), 10, 50, 50) << true;
    }
    void framesDifferBeyondATenth() {
        QFETCH(QRectF, other);
        QFETCH(bool, differs);
        QCOMPARE(framesDiffer(QRectF(10, 10, 50, 50), other), differs);
        QCOMPARE(framesMatch(QRectF(10, 10, 50, 50), other, 0.1), !differs);
    }

    void displayScaleAndCanvasSize() {
        // Zero, negative and NaN scales all become 0.001, so dividing by the result stays finite.
        QCOMPARE(effectiveDisplayScale(0), 0.001);
        QCOMPARE(effectiveDisplayScale(-3), 0.001);
        QCOMPARE(effectiveDisplayScale(std::numeric_limits<double>::quiet_NaN()), 0.001);
        QCOMPARE(effectiveDisplayScale(2), 2.0);
        QCOMPARE(designerCanvasSize(QSizeF(844, 390)), QSizeF(844, 390));
        QCOMPARE(designerCanvasSize(std::nullopt), QSizeF());
        // A side of 1 is too small for a canvas and gives the same result as having no size.
        QCOMPARE(designerCanvasSize(QSizeF(844, 1)), QSizeF());
    }
};

QTEST_GUILESS_MAIN(tst_DesignerGeometry)
#include "tst_DesignerGeometry.moc"

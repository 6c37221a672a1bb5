/*
 * Checks the corner points and painter paths of regular polygon and star buttons. Both shapes
 * start at the top middle and go clockwise on screen, on an ellipse that fits the given rectangle.
 * Too small a count is raised to three.
 */
#include <QTest>
#include <cmath>
#include <numbers>

#include "model/GamepadRegularPolygonButtonShape.h"
#include "model/GamepadStarButtonShape.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

namespace {

bool nearPoint(QPointF a, QPointF b) {
    return near(a.x(), b.x(), 1e-9) && near(a.y(), b.y(), 1e-9);
}

}  // namespace

class tst_GamepadButtonShapes : public QObject {
    Q_OBJECT

private slots:
    void polygonBelowThreeSidesIsATriangle_data() {
        QTest::addColumn<int>("sides");
        QTest::newRow("0") << 0;
        QTest::newRow("1") << 1;
        QTest::newRow("2") << 2;
        QTest::newRow("-4") << -4;
    }
    void polygonBelowThreeSidesIsATriangle() {
        QFETCH(int, sides);
        // In a 100 by 80 rectangle the radii are 50 and 40. The second corner lies at 30 degrees,
        // so its y is 40 + 40 × 0.5 = 60.
        const auto corners = GamepadRegularPolygonButtonShape{sides}.corners(QRectF(0, 0, 100, 80));
        QCOMPARE(corners.size(), std::size_t(3));
        // Apex at the top middle; base at three quarters of the height, spanning √3/2 of the width.
        QVERIFY(nearPoint(corners[0], QPointF(50, 0)));
        QVERIFY(near(corners[1].y(), 60, 1e-9));
        QVERIFY(near(corners[1].x() - corners[2].x(), 100 * std::sqrt(3.0) / 2, 1e-9));
    }

    void squarePolygonIsADiamond() {
        const auto corners = GamepadRegularPolygonButtonShape{4}.corners(QRectF(10, 20, 100, 100));
        // The centre is (60, 70) and the radius 50, giving top, right, bottom and left in that
        // order.
        const std::vector<QPointF> expected{{60, 20}, {110, 70}, {60, 120}, {10, 70}};
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY(nearPoint(corners[i], expected[i]));
        const QPainterPath path = GamepadRegularPolygonButtonShape{4}.path(QRectF(10, 20, 100, 100));
        QCOMPARE(path.elementCount(), 5);  // four corners and the closing line
        QVERIFY(nearPoint(path.elementAt(4), expected[0]));
    }

    void starVertices() {
        const GamepadStarButtonShape star{5, 0.45};
        const auto vertices = star.vertices(QRectF(0, 0, 100, 100));
        QCOMPARE(vertices.size(), std::size_t(10));
        QVERIFY(nearPoint(vertices[0], QPointF(50, 0)));
        // Ten vertices are 36 degrees apart, starting at -90: the first inner one is at -54, the
        // next outer one at -18. The inner radius is 50 × 0.45 = 22.5.
        const double angle = -54 * std::numbers::pi / 180;
        QVERIFY(nearPoint(vertices[1], QPointF(50 + 22.5 * std::cos(angle), 50 + 22.5 * std::sin(angle))));
        QVERIFY(nearPoint(vertices[2], QPointF(50 + 50 * std::cos(-18 * std::numbers::pi / 180),
                                               50 + 50 * std::sin(-18 * std::numbers::pi / 180))));
        // Two points are raised to three, and each point brings an outer and an inner vertex.
        QCOMPARE((GamepadStarButtonShape{2, 0.45}.vertices(QRectF(0, 0, 10, 10)).size()), std::size_t(6));
        QVERIFY(star.path(QRectF(0, 0, 100, 100)).contains(QPointF(50, 50)));
    }
};

QTEST_GUILESS_MAIN(tst_GamepadButtonShapes)
#include "tst_GamepadButtonShapes.moc"

/*
 * Checks the corner radius from its default through dragging to storage, and where the handle for
 * it is drawn. A shape and size give a default and a cap, a customization may override the
 * default, and a drag turns pointer travel into a new radius within 0 and the cap. Writing a
 * radius back stores an override only when it differs from the default. The dragging and handle
 * tests are table driven; the others call the functions directly.
 */
#include <QTest>

#include "designer/GamepadCornerRounding.h"

using namespace tavelo;

// Lets the shape be used as a column type in the handle position table.
Q_DECLARE_METATYPE(tavelo::GamepadButtonShapeStyle)

namespace {
using Shape = GamepadButtonShapeStyle;

GamepadButtonCustomization withRadius(double radius) {
    GamepadButtonCustomization layout;
    layout.cornerRadius = radius;
    return layout;
}
}  // namespace

class tst_GamepadCornerRounding : public QObject {
    Q_OBJECT

private slots:
    void defaultRadiusByShape() {
        // The rounded rectangle's default is well below its cap of 20, while capsule and circle
        // default to half their shorter side.
        QCOMPARE(defaultCornerRadius(Shape::roundedRectangle, QSizeF(60, 40)), std::optional<double>(6));
        QCOMPARE(defaultCornerRadius(Shape::rectangle, QSizeF(60, 40)), std::optional<double>(0));
        QCOMPARE(defaultCornerRadius(Shape::capsule, QSizeF(120, 40)), std::optional<double>(20));
        QCOMPARE(defaultCornerRadius(Shape::circle, QSizeF(50, 50)), std::optional<double>(25));
        QCOMPARE(defaultCornerRadius(Shape::ellipse, QSizeF(0, 50)), std::optional<double>(0));
        // Shapes without a corner radius return no value, which is different from the 0 of a plain
        // rectangle.
        QVERIFY(!defaultCornerRadius(Shape::polygon, QSizeF(60, 40)));
        QVERIFY(!defaultCornerRadius(Shape::star, QSizeF(60, 40)));
        QCOMPARE(cornerRadiusCap(QSizeF(60, 40)), 20.0);
        // A negative side caps the radius at 0 instead of giving a negative cap.
        QCOMPARE(cornerRadiusCap(QSizeF(-4, 40)), 0.0);
    }

    void currentRadiusIsTheMeanOfTheCorners() {
        GamepadButtonCustomization layout;
        // With no override the default for the shape and size applies.
        QCOMPARE(currentCornerRadius(Shape::roundedRectangle, QSizeF(60, 40), layout), 6.0);
        QCOMPARE(currentCornerRadius(Shape::roundedRectangle, QSizeF(60, 40), withRadius(9)), 9.0);
        // Unequal corners are averaged: (10 + 0 + 10 + 0) / 4 = 5.
        layout.cornerRadii = GamepadCornerRadii{10, 0, 10, 0};
        QCOMPARE(currentCornerRadius(Shape::roundedRectangle, QSizeF(60, 40), layout), 5.0);
    }

    void draggedRadius_data() {
        QTest::addColumn<QPointF>("translation");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("radius");
        // Start 6, cap 20: half the diagonal travel in canvas points.
        QTest::newRow("down and right rounds more") << QPointF(4, 4) << 1.0 << 10.0;
        // 6 + (4 + 4) / 2 / 2 = 8: the travel is divided by the scale to get canvas points.
        QTest::newRow("at scale 2 half as fast") << QPointF(4, 4) << 2.0 << 8.0;
        QTest::newRow("far down and right stops at the cap") << QPointF(500, 500) << 1.0 << 20.0;
        QTest::newRow("up and left stops at 0") << QPointF(-50, -50) << 1.0 << 0.0;
        // 0.001 / 2 / 0.001 = 0.5, added to the start radius 6.
        QTest::newRow("scale 0 counts as 0.001") << QPointF(0.001, 0) << 0.0 << 6.5;
    }
    void draggedRadius() {
        QFETCH(QPointF, translation);
        QFETCH(double, scale);
        QFETCH(double, radius);
        QCOMPARE(draggedCornerRadius(6, translation, scale, 20), radius);
    }

    void uniformRadiusChange() {
        GamepadButtonCustomization layout = withRadius(3);
        // The last argument is the default radius. The new value replaces the single cornerRadius
        // with four equal radii, so the two forms do not remain side by side.
        applyUniformCornerRadius(layout, Shape::roundedRectangle, 6.5, 6);
        QVERIFY(!layout.cornerRadius);
        QCOMPARE(layout.cornerRadii, std::optional(GamepadCornerRadii::uniform(6.5)));
        QVERIFY(!layout.shape);
        // 0.0005 from the default counts as the default, so the override is removed altogether.
        applyUniformCornerRadius(layout, Shape::roundedRectangle, 6.0005, 6);
        QVERIFY(!layout.cornerRadii);

        GamepadButtonCustomization circle;
        // For a circle the shape is stored along with the radii, unlike for the rounded rectangle
        // above.
        applyUniformCornerRadius(circle, Shape::circle, 12, 25);
        QCOMPARE(circle.shape, std::optional(Shape::circle));
        QCOMPARE(circle.cornerRadii, std::optional(GamepadCornerRadii::uniform(12)));
        // Going back to the default clears the radii but leaves the stored shape in place.
        applyUniformCornerRadius(circle, Shape::circle, 25, 25);
        QVERIFY(!circle.cornerRadii);
        QCOMPARE(circle.shape, std::optional(Shape::circle));
    }

    void handlePosition_data() {
        QTest::addColumn<Shape>("shape");
        QTest::addColumn<QSizeF>("size");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("position");
        // 13 view points at scale 2 is 6.5 canvas points, more than the radius 6.
        QTest::newRow("at least 13 view points in")
            << Shape::roundedRectangle << QSizeF(80, 80) << 6.0 << 2.0 << QPointF(6.5, 6.5);
        QTest::newRow("at the mean radius")
            << Shape::roundedRectangle << QSizeF(80, 80) << 30.0 << 2.0 << QPointF(30, 30);
        QTest::newRow("capped at half the shorter side")
            << Shape::roundedRectangle << QSizeF(80, 40) << 30.0 << 1.0 << QPointF(20, 20);
        // The minimum inset of 13 would come too near the right edge, so x becomes 18 - 10 = 8.
        // The height leaves room: 30 - 10 = 20, so y stays 13.
        QTest::newRow("small control: 10 view points from the far edges")
            << Shape::roundedRectangle << QSizeF(18, 30) << 2.0 << 1.0 << QPointF(8, 13);
        // The radius -1 is this table's mark for "no override"; the handle then uses the capsule's
        // default, 40 / 2 = 20.
        QTest::newRow("capsule without a radius")
            << Shape::capsule << QSizeF(120, 40) << -1.0 << 1.0 << QPointF(20, 20);
    }
    void handlePosition() {
        QFETCH(Shape, shape);
        QFETCH(QSizeF, size);
        QFETCH(double, radius);
        QFETCH(double, scale);
        QFETCH(QPointF, position);
        const GamepadButtonCustomization layout =
            radius < 0 ? GamepadButtonCustomization() : withRadius(radius);
        QCOMPARE(cornerRadiusHandlePosition(shape, size, layout, scale), position);
    }
};

QTEST_GUILESS_MAIN(tst_GamepadCornerRounding)
#include "tst_GamepadCornerRounding.moc"

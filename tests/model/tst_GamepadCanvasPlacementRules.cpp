#include <QTest>
#include <vector>

#include "model/GamepadCanvasPlacementRules.h"
#include "model/ModelTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

namespace {

// Each rule as one operation: frames moved by a wanted offset, and where the rule places them.
enum class Rule { centreCentring, frameCentring, framePinning, groupFarEdge };

std::vector<QRectF> placed(Rule rule, const std::vector<QRectF>& frames, QPointF wanted, QSizeF canvas) {
    std::vector<QRectF> result;
    if (rule == Rule::groupFarEdge) {
        const QPointF offset = groupOffsetInsideCanvasFarEdgeWins(frames, wanted, canvas);
        for (const QRectF& frame : frames)
            result.push_back(frame.translated(offset));
        return result;
    }
    for (const QRectF& start : frames) {
        const QRectF frame = start.translated(wanted);
        switch (rule) {
            case Rule::centreCentring: {
                const QPointF normalized(frame.center().x() / canvas.width(),
                                         frame.center().y() / canvas.height());
                const QPointF center = centerInsideCanvasCentringOversized(normalized, frame.size(), canvas);
                result.push_back(
                    QRectF(center - QPointF(frame.width() / 2, frame.height() / 2), frame.size()));
                break;
            }
            case Rule::frameCentring:
                result.push_back(frameInsideCanvasCentringOversized(frame, canvas));
                break;
            case Rule::framePinning:
                result.push_back(frameInsideCanvasPinningOversizedToOrigin(frame, canvas));
                break;
            case Rule::groupFarEdge:
                break;
        }
    }
    return result;
}

bool nearFrames(const std::vector<QRectF>& a, const std::vector<QRectF>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!near(a[i].x(), b[i].x(), 1e-9) || !near(a[i].y(), b[i].y(), 1e-9) ||
            !near(a[i].width(), b[i].width(), 1e-9) || !near(a[i].height(), b[i].height(), 1e-9))
            return false;
    }
    return true;
}

QString describe(const std::vector<QRectF>& frames) {
    QStringList parts;
    for (const QRectF& f : frames)
        parts << QStringLiteral("(%1, %2, %3 x %4)").arg(f.x()).arg(f.y()).arg(f.width()).arg(f.height());
    return parts.join(QStringLiteral(" "));
}

const QSizeF kCanvas(300, 200);
const QRectF kControl(100, 90, 50, 20);

struct RuleCase {
    const char* name;
    QRectF frame;
    QPointF wanted;
    // Where each rule puts the frame: centre centring, frame centring, pinning, group far edge.
    QRectF centre, fitted, pinned, group;
};

}  // namespace

Q_DECLARE_METATYPE(Rule)
Q_DECLARE_METATYPE(std::vector<QRectF>)

class tst_GamepadCanvasPlacementRules : public QObject {
    Q_OBJECT

private slots:
    void everyRuleOnEveryCase_data() {
        QTest::addColumn<Rule>("rule");
        QTest::addColumn<std::vector<QRectF>>("frames");
        QTest::addColumn<QPointF>("wanted");
        QTest::addColumn<QSizeF>("canvas");
        QTest::addColumn<std::vector<QRectF>>("expected");

        constexpr double nan = kNaN;
        const QRectF c = kControl;
        // A 50 x 20 control on a 300 x 200 canvas, then controls that do not fit on one axis.
        const std::vector<RuleCase> cases{
            {"inside", c, QPointF(0, 0), c, c, c, c},
            {"touching the left edge", c, QPointF(-100, 0), QRectF(0, 90, 50, 20), QRectF(0, 90, 50, 20),
             QRectF(0, 90, 50, 20), QRectF(0, 90, 50, 20)},
            {"touching the bottom right corner", c, QPointF(150, 90), QRectF(250, 180, 50, 20),
             QRectF(250, 180, 50, 20), QRectF(250, 180, 50, 20), QRectF(250, 180, 50, 20)},
            {"out to the left", c, QPointF(-110, 0), QRectF(0, 90, 50, 20), QRectF(0, 90, 50, 20),
             QRectF(0, 90, 50, 20), QRectF(0, 90, 50, 20)},
            {"out to the right", c, QPointF(180, 0), QRectF(250, 90, 50, 20), QRectF(250, 90, 50, 20),
             QRectF(250, 90, 50, 20), QRectF(250, 90, 50, 20)},
            {"out at the top", c, QPointF(0, -95), QRectF(100, 0, 50, 20), QRectF(100, 0, 50, 20),
             QRectF(100, 0, 50, 20), QRectF(100, 0, 50, 20)},
            {"out at the bottom", c, QPointF(0, 100), QRectF(100, 180, 50, 20), QRectF(100, 180, 50, 20),
             QRectF(100, 180, 50, 20), QRectF(100, 180, 50, 20)},
            {"as wide as the canvas", QRectF(20, 90, 300, 20), QPointF(0, 0), QRectF(0, 90, 300, 20),
             QRectF(0, 90, 300, 20), QRectF(0, 90, 300, 20), QRectF(0, 90, 300, 20)},
            // Only here do the rules part: centred, at the origin, or with the far edge on the canvas's.
            {"wider than the canvas", QRectF(20, 90, 400, 20), QPointF(0, 0), QRectF(-50, 90, 400, 20),
             QRectF(-50, 90, 400, 20), QRectF(0, 90, 400, 20), QRectF(-100, 90, 400, 20)},
            {"taller than the canvas", QRectF(100, 10, 50, 250), QPointF(0, 0), QRectF(100, -25, 50, 250),
             QRectF(100, -25, 50, 250), QRectF(100, 0, 50, 250), QRectF(100, -50, 50, 250)},
            // A centre stays at least 1 point from each edge; a frame's origin may touch it.
            {"under two points wide", QRectF(-5, 90, 1, 1), QPointF(0, 0), QRectF(0.5, 90, 1, 1),
             QRectF(0, 90, 1, 1), QRectF(0, 90, 1, 1), QRectF(0, 90, 1, 1)},
            {"a position that is not a number", c, QPointF(nan, 0), QRectF(0, 90, 50, 20),
             QRectF(0, 90, 50, 20), QRectF(0, 90, 50, 20), QRectF(0, 90, 50, 20)},
        };
        const std::pair<Rule, const char*> rules[] = {{Rule::centreCentring, "centre, centring"},
                                                      {Rule::frameCentring, "frame, centring"},
                                                      {Rule::framePinning, "frame, pinning to the origin"},
                                                      {Rule::groupFarEdge, "group, far edge winning"}};
        for (const RuleCase& row : cases) {
            const QRectF expected[] = {row.centre, row.fitted, row.pinned, row.group};
            for (int i = 0; i < 4; ++i) {
                QTest::addRow("%s: %s", rules[i].second, row.name)
                    << rules[i].first << std::vector<QRectF>{row.frame} << row.wanted << kCanvas
                    << std::vector<QRectF>{expected[i]};
            }
        }

        // A 900-point control on an 844 x 390 phone canvas sits in the middle (centre 422, 195).
        QTest::addRow("centre, centring: wider than a phone canvas")
            << Rule::centreCentring << std::vector<QRectF>{QRectF(759.6 - 450, 170, 900, 50)} << QPointF(0, 0)
            << QSizeF(844, 390) << std::vector<QRectF>{QRectF(-28, 170, 900, 50)};
        // A group moves until its first frame meets an edge; each control of the other rules on its own.
        const std::vector<QRectF> group{QRectF(0, 75, 50, 50), QRectF(75, 2, 50, 50)};
        QTest::addRow("group, far edge winning: up past the edge")
            << Rule::groupFarEdge << group << QPointF(5, -10) << QSizeF(400, 400)
            << std::vector<QRectF>{QRectF(5, 73, 50, 50), QRectF(80, 0, 50, 50)};
        QTest::addRow("frame, centring: a group member on its own")
            << Rule::frameCentring << group << QPointF(5, -10) << QSizeF(400, 400)
            << std::vector<QRectF>{QRectF(5, 65, 50, 50), QRectF(80, 0, 50, 50)};
        // The group's wider member decides: it is kept with its far side on the far edge.
        QTest::addRow("group, far edge winning: one member wider than the canvas")
            << Rule::groupFarEdge << std::vector<QRectF>{QRectF(10, 0, 50, 20), QRectF(0, 40, 350, 20)}
            << QPointF(-30, 0) << kCanvas
            << std::vector<QRectF>{QRectF(-40, 0, 50, 20), QRectF(-50, 40, 350, 20)};
    }
    void everyRuleOnEveryCase() {
        QFETCH(Rule, rule);
        QFETCH(std::vector<QRectF>, frames);
        QFETCH(QPointF, wanted);
        QFETCH(QSizeF, canvas);
        QFETCH(std::vector<QRectF>, expected);
        const std::vector<QRectF> result = placed(rule, frames, wanted, canvas);
        QVERIFY2(nearFrames(result, expected),
                 qPrintable(describe(result) + QStringLiteral(" != ") + describe(expected)));
    }

    // Moved with the group rule from the placement suite: the offset itself, and none without controls.
    void groupOffsetStopsWhereTheFirstFrameMeetsAnEdge_data() {
        QTest::addColumn<QPointF>("wanted");
        QTest::addColumn<QPointF>("expected");
        // The group's leftmost frame touches the left edge; its top frame is 2 points from the top.
        QTest::newRow("left into the edge") << QPointF(-10, 0) << QPointF(0, 0);
        QTest::newRow("left and down") << QPointF(-10, 5) << QPointF(0, 5);
        QTest::newRow("up past the edge") << QPointF(0, -10) << QPointF(0, -2);
        QTest::newRow("right") << QPointF(30, 0) << QPointF(30, 0);
    }
    void groupOffsetStopsWhereTheFirstFrameMeetsAnEdge() {
        QFETCH(QPointF, wanted);
        QFETCH(QPointF, expected);
        // Frames of controls centred at (25, 100) and (100, 27), 50 x 50 each.
        const std::vector<QRectF> group{QRectF(0, 75, 50, 50), QRectF(75, 2, 50, 50)};
        QCOMPARE(groupOffsetInsideCanvasFarEdgeWins(group, wanted, QSizeF(400, 400)), expected);
        QCOMPARE(groupOffsetInsideCanvasFarEdgeWins({}, wanted, QSizeF(400, 400)), QPointF(0, 0));
    }
};

QTEST_APPLESS_MAIN(tst_GamepadCanvasPlacementRules)
#include "tst_GamepadCanvasPlacementRules.moc"

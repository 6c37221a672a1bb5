/*
 * Checks that sorting controls by centre and gradient stops by offset keeps entries with equal
 * keys in their given order. Each test sorts a small list holding a tie and compares the whole
 * resulting order.
 */
#include <QTest>
#include <limits>

#include "model/GamepadControlPlacement.h"
#include "model/GamepadGradientFill.h"

using namespace tavelo;

class StableOrderingsTest : public QObject {
    Q_OBJECT

private slots:
    void controlsByCentre();
    void gradientStopsByOffset();
};

namespace {

GamepadResolvedControl control(GameButton button, double x, double y) {
    GamepadResolvedControl resolved;
    resolved.id = GamepadControlIdentity::builtin(button);
    resolved.center = QPointF(x, y);
    return resolved;
}

// Reduces controls to their buttons for comparison. The dereference needs built-in identities,
// which control() gives.
std::vector<GameButton> order(const std::vector<GamepadResolvedControl>& controls) {
    std::vector<GameButton> buttons;
    for (const GamepadResolvedControl& c : controls)
        buttons.push_back(*c.id.button());
    return buttons;
}

}  // namespace

void StableOrderingsTest::controlsByCentre() {
    std::vector<GamepadResolvedControl> none;
    sortResolvedControlsByCenter(none, false);
    QVERIFY(none.empty());

    // NaN compares false with everything, so a plain less-than would break the strict weak
    // ordering that sorting needs.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<GamepadResolvedControl> controls{
        control(GameButton::up, 50, 9), control(GameButton::down, 10, 1), control(GameButton::left, 50, 2),
        control(GameButton::right, nan, 0), control(GameButton::jump, 30, 5)};
    // False sorts by x: 10, 30, then up and left, both at 50 and in input order, and NaN last.
    sortResolvedControlsByCenter(controls, false);
    QCOMPARE(order(controls), (std::vector{GameButton::down, GameButton::jump, GameButton::up,
                                           GameButton::left, GameButton::right}));
    // True sorts by y: 0, 1, 2, 5, 9. The NaN x no longer matters, so right comes first.
    sortResolvedControlsByCenter(controls, true);
    QCOMPARE(order(controls), (std::vector{GameButton::right, GameButton::down, GameButton::left,
                                           GameButton::jump, GameButton::up}));
    const auto sorted = order(controls);
    sortResolvedControlsByCenter(controls, true);
    QCOMPARE(order(controls), sorted);
}

void StableOrderingsTest::gradientStopsByOffset() {
    const GamepadRGBAColor red{1, 0, 0, 1};
    const GamepadRGBAColor green{0, 1, 0, 1};
    const GamepadRGBAColor blue{0, 0, 1, 1};
    // Red and blue share 0.5; red was given first and must stay ahead of blue.
    std::vector<GamepadGradientStop> stops{{0.5, red}, {0.2, green}, {0.5, blue}};
    sortGradientStopsByOffset(stops);
    QCOMPARE(stops, (std::vector<GamepadGradientStop>{{0.2, green}, {0.5, red}, {0.5, blue}}));
    // Normalisation orders its stops the same way.
    const GamepadGradientFill fill{GamepadGradientType::linear, 0, {{0.5, red}, {0.2, green}, {0.5, blue}}};
    QCOMPARE(fill.normalized().stops, stops);
}

QTEST_GUILESS_MAIN(StableOrderingsTest)
#include "tst_StableOrderings.moc"

/*
 * Applies down and up edges to a set of held buttons and checks which presses are still active. A
 * press with an id is tracked by that id, one without is counted per button, and a release of one
 * kind does not end a press of the other. A button's entry goes away with its last press, so an
 * empty state has no leftovers.
 */
#include <QTest>

#include "protocol/ControllerActiveInputState.h"

using namespace tavelo;

namespace {

using Press = ControllerActiveInputPress;
constexpr auto down = ButtonPressState::down;
constexpr auto up = ButtonPressState::up;

}  // namespace

class tst_ControllerActiveInputState : public QObject {
    Q_OBJECT

private slots:
    void listsPressesInButtonOrder() {
        ControllerActiveInputState state;
        QVERIFY(state.isEmpty());
        state.applyEdge(GameButton::jump, down, 7);
        state.applyEdge(GameButton::jump, down, std::nullopt);
        state.applyEdge(GameButton::jump, down, 2);
        state.applyEdge(GameButton::up, down, 3);
        state.applyEdge(GameButton::jump, down, 7);  // repeated down of the same press
        // Sorted by button, then by id, with the press that has no id last; the order of the edges
        // plays no part, and the second down with id 7 adds nothing.
        QCOMPARE(state.activePresses(), (std::vector<Press>{{GameButton::up, 3},
                                                            {GameButton::jump, 2},
                                                            {GameButton::jump, 7},
                                                            {GameButton::jump, std::nullopt}}));
        QVERIFY(!state.isEmpty());
        state.removeAll();
        QVERIFY(state.isEmpty());
        QVERIFY(state.activePresses().empty());
    }

    // An up edge ends only a press of its own kind, and emptied entries disappear.
    void releasesMatchTheirKind() {
        ControllerActiveInputState state;
        state.applyEdge(GameButton::jump, down, 7);
        state.applyEdge(GameButton::jump, up, std::nullopt);  // no anonymous press held: nothing
        QCOMPARE(state.activePresses(), (std::vector<Press>{{GameButton::jump, 7}}));
        state.applyEdge(GameButton::jump, up, 8);  // not held: nothing
        QCOMPARE(state.activePresses(), (std::vector<Press>{{GameButton::jump, 7}}));

        state.applyEdge(GameButton::map, down, std::nullopt);
        state.applyEdge(GameButton::map, down, std::nullopt);
        state.applyEdge(GameButton::map, up, 7);  // identified release never touches the count
        QCOMPARE(state.anonymousPressCountsByButton.at(GameButton::map), qint64(2));
        // Takes the count from 2 to 1, so the button is still held; the next such release reaches
        // 0 and removes its entry.
        state.applyEdge(GameButton::map, up, std::nullopt);
        QCOMPARE(state.activePresses(),
                 (std::vector<Press>{{GameButton::jump, 7}, {GameButton::map, std::nullopt}}));
        state.applyEdge(GameButton::map, up, std::nullopt);
        QVERIFY(!state.anonymousPressCountsByButton.contains(GameButton::map));

        state.applyEdge(GameButton::jump, up, 7);
        QVERIFY(!state.identifiedPressesByButton.contains(GameButton::jump));
        QVERIFY(state.isEmpty());
        // A release without a press before it must not create an entry, such as a count of -1.
        state.applyEdge(GameButton::custom8, up, std::nullopt);
        QVERIFY(state.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ControllerActiveInputState)
#include "tst_ControllerActiveInputState.moc"

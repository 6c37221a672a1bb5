#include <QTest>

#include "editor/GamepadDeviceFrameLean.h"

using namespace tavelo;

// The view state keeps asking for a lean until the picture tells the editor it may rest: asking again
// meanwhile must not start the lean over, and the editor is told exactly once per lean.
class GamepadDeviceFrameLeanTest : public QObject {
    Q_OBJECT

private slots:
    void aLeanStartsOnceAndSettlesOnce();
};

void GamepadDeviceFrameLeanTest::aLeanStartsOnceAndSettlesOnce() {
    using Pose = GamepadDeviceFrameMotion::Pose;
    const Pose portrait = GamepadDeviceFrameMotion::tilt(GamepadEditorDeviceOrientation::portrait, false);
    const Pose landscape = GamepadDeviceFrameMotion::tilt(GamepadEditorDeviceOrientation::landscape, false);
    GamepadDeviceFrameLean lean;
    QVERIFY(!lean.isNew(Pose{}));
    QVERIFY(lean.isNew(portrait));

    lean.begin(portrait);
    QVERIFY(!lean.isNew(portrait));  // the same lean, still under way
    QVERIFY(lean.isNew(landscape));
    QVERIFY(!lean.settlesAt(GamepadDeviceFrameMotion::settleDelaySeconds / 2));
    QVERIFY(lean.settlesAt(GamepadDeviceFrameMotion::settleDelaySeconds));
    QVERIFY(!lean.settlesAt(GamepadDeviceFrameMotion::settleDelaySeconds * 2));
    QVERIFY(!lean.settlesAtEnd());
    QVERIFY(lean.isNew(portrait));  // settled: the next turn to portrait leans again

    // A lean cut short before its settle delay tells the editor at its end.
    lean.begin(landscape);
    QVERIFY(lean.settlesAtEnd());
    QVERIFY(!lean.settlesAt(GamepadDeviceFrameMotion::durationSeconds));
}

QTEST_GUILESS_MAIN(GamepadDeviceFrameLeanTest)
#include "tst_GamepadDeviceFrameLean.moc"

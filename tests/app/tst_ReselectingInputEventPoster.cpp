#include <QTest>

#include "app/ReselectingInputEventPoster.h"
#include "output/RecordingEventPoster.h"

using namespace tavelo;

namespace {

// A back-end that reaches only X11 applications, and the uinput devices a re-check may find later.
struct Backends {
    std::shared_ptr<RecordingEventPoster> xtest = std::make_shared<RecordingEventPoster>();
    std::shared_ptr<RecordingEventPoster> uinput = std::make_shared<RecordingEventPoster>();
    bool uinputGranted = false;
    int upgradeAttempts = 0;

    Backends() { xtest->setReachesEveryApplication(false); }

    ReselectingInputEventPoster poster() {
        return ReselectingInputEventPoster(
            [this]() -> Result<std::shared_ptr<InputEventPoster>> {
                if (uinputGranted)
                    return std::shared_ptr<InputEventPoster>(uinput);
                return std::shared_ptr<InputEventPoster>(xtest);
            },
            [this]() -> Result<std::shared_ptr<InputEventPoster>> {
                ++upgradeAttempts;
                if (!uinputGranted)
                    return fail(QStringLiteral("Cannot open /dev/uinput"));
                return std::shared_ptr<InputEventPoster>(uinput);
            });
    }
};

}  // namespace

class tst_ReselectingInputEventPoster : public QObject {
    Q_OBJECT

private slots:
    // XTest in a Wayland session posts but is not full access; each re-check looks for the uinput
    // devices, and once they are there it switches to them.
    void aPartialBackEndIsReplacedOnceFullAccessIsGranted() {
        Backends backends;
        ReselectingInputEventPoster poster = backends.poster();
        QVERIFY(poster.isAvailable());
        QVERIFY(!poster.reachesEveryApplication());
        QCOMPARE(backends.upgradeAttempts, 0);  // the first selection is not an upgrade

        QVERIFY(poster.isAvailable());
        QCOMPARE(backends.upgradeAttempts, 1);
        QVERIFY(!poster.reachesEveryApplication());

        // A key and a button held through XTest are released there before the switch, so none stays down.
        const KeyAction down[] = {{29, true}, {30, true}, {30, false}};
        poster.postKeyActions(down);
        poster.postButton(ControllerPointerButton::left, true);
        backends.xtest->takeEvents();
        backends.uinputGranted = true;
        QVERIFY(poster.isAvailable());
        QVERIFY(poster.reachesEveryApplication());
        QCOMPARE(backends.xtest->takeEvents(),
                 (QStringList{QStringLiteral("key 29 up"), QStringLiteral("sync"),
                              QStringLiteral("button left up")}));

        // From now on events go to uinput, and no further upgrade is tried.
        const KeyAction tap[] = {{31, true}, {31, false}};
        poster.postKeyActions(tap);
        QCOMPARE(backends.uinput->takeEvents(),
                 (QStringList{QStringLiteral("key 31 down"), QStringLiteral("key 31 up"),
                              QStringLiteral("sync")}));
        QVERIFY(backends.xtest->takeEvents().isEmpty());
        QVERIFY(poster.isAvailable());
        QCOMPARE(backends.upgradeAttempts, 2);
    }

    // A full back-end is never replaced, and without an upgrade path nothing is re-selected.
    void aFullBackEndStays() {
        Backends backends;
        backends.uinputGranted = true;
        ReselectingInputEventPoster poster = backends.poster();
        QVERIFY(poster.isAvailable());
        QVERIFY(poster.isAvailable());
        QCOMPARE(backends.upgradeAttempts, 0);

        auto partial = std::make_shared<RecordingEventPoster>();
        partial->setReachesEveryApplication(false);
        ReselectingInputEventPoster withoutUpgrade([partial]() -> Result<std::shared_ptr<InputEventPoster>> {
            return std::shared_ptr<InputEventPoster>(partial);
        });
        QVERIFY(withoutUpgrade.isAvailable());
        QVERIFY(withoutUpgrade.isAvailable());
        QVERIFY(!withoutUpgrade.reachesEveryApplication());
    }
};

QTEST_GUILESS_MAIN(tst_ReselectingInputEventPoster)
#include "tst_ReselectingInputEventPoster.moc"

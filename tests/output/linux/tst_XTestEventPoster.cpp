#include <QTemporaryDir>
#include <QTest>

#include "output/KeyboardInjector.h"
#include "output/PointerInjector.h"
#include "output/linux/InputEventPosterSelection.h"
#include "output/linux/XTestEventPoster.h"
#include "support/XvfbSession.h"

using namespace tavelo;

// The XTest back-end against a real X server: events are read back from the server by a focused window.
class tst_XTestEventPoster : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<XvfbSession> m_xvfb;
    std::shared_ptr<XTestEventPoster> m_poster;

private slots:
    void initTestCase() {
        QString whyNot;
        m_xvfb = XvfbSession::start(1440, 900, &whyNot);
        if (!m_xvfb)
            QSKIP(qPrintable(whyNot));
        auto poster = XTestEventPoster::create(m_xvfb->displayName());
        QVERIFY2(poster.ok(), qPrintable(poster.error()));
        m_poster = std::move(poster).value();
    }

    void keyTapWithModifiers() {
        KeyboardInjector keyboard(m_poster);
        QVERIFY(keyboard.cachedAccessibilityTrusted());
        keyboard.tap({40, MacKeyModifiers::command | MacKeyModifiers::shift, std::nullopt});
        // X key codes are the Linux ones plus 8: Ctrl 37, Shift 50, K 45. The K press carries the Shift (1)
        // and Control (4) state bits, so the server saw real modifier presses.
        QCOMPARE(m_xvfb->readEvents(6),
                 (QStringList{
                     QStringLiteral("key-press 37 state 0"), QStringLiteral("key-press 50 state 4"),
                     QStringLiteral("key-press 45 state 5"), QStringLiteral("key-release 45 state 5"),
                     QStringLiteral("key-release 50 state 5"), QStringLiteral("key-release 37 state 4")}));
    }

    void heldKeyOutlivesATap() {
        KeyboardInjector keyboard(m_poster);
        keyboard.keyDown({56, {}});                               // Shift held
        keyboard.tap({0, MacKeyModifiers::shift, std::nullopt});  // shift-A
        keyboard.keyUp({56, {}});
        QCOMPARE(m_xvfb->readEvents(4),
                 (QStringList{QStringLiteral("key-press 50 state 0"), QStringLiteral("key-press 38 state 1"),
                              QStringLiteral("key-release 38 state 1"),
                              QStringLiteral("key-release 50 state 1")}));
    }

    void motionStaysOnScreen() {
        PointerInjector pointer(m_poster);
        m_xvfb->warpPointer(1430, 890);
        pointer.moveBy(50, 50);
        QCOMPARE(m_xvfb->readEvents(1), QStringList{QStringLiteral("motion 1439 899")});
        pointer.moveBy(-2000, -2000);
        QCOMPARE(m_xvfb->readEvents(1), QStringList{QStringLiteral("motion 0 0")});
        QCOMPARE(m_xvfb->pointer(), QPoint(0, 0));
        m_xvfb->warpPointer(100, 100);
        pointer.moveBy(0.6, 0);
        pointer.moveBy(0.6, 0);  // the fractions add up to one pixel
        QCOMPARE(m_xvfb->readEvents(1), QStringList{QStringLiteral("motion 101 100")});
    }

    void buttonsAndWheel() {
        PointerInjector pointer(m_poster);
        pointer.postButton(ControllerPointerButton::middle, true);
        pointer.postButton(ControllerPointerButton::middle, false);
        pointer.postButton(ControllerPointerButton::right, true);
        pointer.postButton(ControllerPointerButton::right, false);
        pointer.postScrollWheel(-10, 0);  // one notch down
        pointer.postScrollWheel(0, 5);    // half a notch left: nothing yet
        pointer.postScrollWheel(0, 5);    // now one notch left
        QCOMPARE(m_xvfb->readEvents(8),
                 (QStringList{QStringLiteral("button-press 2"), QStringLiteral("button-release 2"),
                              QStringLiteral("button-press 3"), QStringLiteral("button-release 3"),
                              QStringLiteral("button-press 5"), QStringLiteral("button-release 5"),
                              QStringLiteral("button-press 6"), QStringLiteral("button-release 6")}));
    }

    void missingDisplayIsAReadableFailure() {
        const auto result = XTestEventPoster::create(QStringLiteral(":9999"));
        QVERIFY(!result.ok());
        QVERIFY(result.error().contains(QLatin1String(":9999")));
    }

    // Without uinput the selection falls back to XTest on the session's display. In a Wayland session it
    // still posts (older X11 applications get the events), but the back-end says it does not reach every
    // application, and the note says so; in an X11 session XTest is full access.
    void selectionFallsBackToXTest_data() {
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<bool>("reachesEveryApplication");
        QTest::addColumn<QString>("noteMiddle");
        QTest::newRow("X11 session") << QString() << QString() << true << QStringLiteral(" (");
        QTest::newRow("Wayland session") << QStringLiteral("wayland") << QStringLiteral("wayland-0") << false
                                         << QStringLiteral(
                                                ", so they reach only older X11 applications until the udev "
                                                "rule is installed (");
        QTest::newRow("Wayland socket, no declared type")
            << QString() << QStringLiteral("wayland-1") << false
            << QStringLiteral(
                   ", so they reach only older X11 applications until the udev rule is installed (");
    }
    void selectionFallsBackToXTest() {
        QFETCH(QString, sessionType);
        QFETCH(QString, waylandDisplay);
        QFETCH(bool, reachesEveryApplication);
        QFETCH(QString, noteMiddle);
        QTemporaryDir nodes;
        InputEventPosterSources sources;
        sources.uinputPath = nodes.filePath(QStringLiteral("uinput"));  // never there
        sources.environment = QProcessEnvironment();
        sources.environment.insert(QStringLiteral("DISPLAY"), m_xvfb->displayName());
        if (!sessionType.isEmpty())
            sources.environment.insert(QStringLiteral("XDG_SESSION_TYPE"), sessionType);
        if (!waylandDisplay.isEmpty())
            sources.environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);

        auto chosen = selectInputEventPoster(sources);
        QVERIFY2(chosen.ok(), qPrintable(chosen.error()));
        QCOMPARE(chosen->poster->name(), QStringLiteral("XTest"));
        QVERIFY(chosen->poster->isAvailable());
        QCOMPARE(chosen->poster->reachesEveryApplication(), reachesEveryApplication);
        QCOMPARE(chosen->fallbackNote, QStringLiteral("Keys and pointer go through XTest on ") +
                                           m_xvfb->displayName() + noteMiddle + QStringLiteral("no ") +
                                           sources.uinputPath + QLatin1Char(')'));
        QVERIFY(!selectUinputEventPoster(sources).ok());

        // Without a display there is nothing to fall back to: both reasons, and how to grant access.
        sources.environment.remove(QStringLiteral("DISPLAY"));
        const auto none = selectInputEventPoster(sources);
        QVERIFY(!none.ok());
        QVERIFY2(none.error().contains(QLatin1String("uinput module")) &&
                     none.error().contains(QLatin1String("DISPLAY")),
                 qPrintable(none.error()));
    }

    void cleanupTestCase() {
        m_poster.reset();
        m_xvfb.reset();
    }
};

QTEST_GUILESS_MAIN(tst_XTestEventPoster)
#include "tst_XTestEventPoster.moc"

/*
 * Reads back the raw input_event records that key and pointer calls produce on their way to
 * uinput. A call passes through an injector to a shared poster, which writes keyboard and pointer
 * events to two separate pipes; the test then drains a pipe and compares the list, including the
 * SYN_REPORT that closes each report. Because draining empties the pipe, each check sees just what
 * was written since the last one. The last two tests leave the fixture aside and cover a device
 * that cannot be opened or set up and a reader that is gone.
 */
#include <fcntl.h>
#include <linux/input.h>
#include <unistd.h>

#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <vector>

#include "output/KeyboardInjector.h"
#include "output/PointerInjector.h"
#include "output/linux/UinputEventPoster.h"

using namespace tavelo;

namespace {

// One input_event without its time stamp, so that expected lists can be written as plain triples.
struct Event {
    int type;
    int code;
    int value;
    friend bool operator==(const Event&, const Event&) = default;
};

// QCOMPARE calls this to print a mismatch and frees the result with delete[], hence qstrdup. A
// press of KEY_A reads "1:30=1".
char* toString(const std::vector<Event>& events) {
    QByteArray text;
    for (const Event& e : events)
        text += QByteArray::number(e.type) + ':' + QByteArray::number(e.code) + '=' +
                QByteArray::number(e.value) + ' ';
    return qstrdup(text.constData());
}

const Event syn{EV_SYN, SYN_REPORT, 0};

// A pipe standing in for /dev/uinput: the poster writes, the test reads the raw struct stream back.
class Pipe {
public:
    // The read end is non-blocking because the write end stays open: a blocking read in take()
    // would wait forever once the pipe is empty.
    Pipe() {
        if (::pipe2(m_fds, O_CLOEXEC) != 0)
            qFatal("pipe2 failed");
        ::fcntl(m_fds[0], F_SETFL, O_NONBLOCK);
    }
    ~Pipe() {
        ::close(m_fds[0]);
        ::close(m_fds[1]);
    }
    int writeEnd() const { return m_fds[1]; }

    // Every event written so far; fails the test on a partial record or a non-zero time stamp.
    std::vector<Event> take() {
        QByteArray bytes;
        char buffer[4096];
        ssize_t n;
        // Ends when the pipe is empty, where the non-blocking read returns -1.
        while ((n = ::read(m_fds[0], buffer, sizeof buffer)) > 0)
            bytes.append(buffer, n);
        std::vector<Event> events;
        if (bytes.size() % qsizetype(sizeof(input_event)) != 0) {
            // An impossible event that carries the byte count: it matches no expected list, and
            // the failure message shows the size.
            events.push_back({-1, -1, int(bytes.size())});
            return events;
        }
        for (qsizetype offset = 0; offset < bytes.size(); offset += qsizetype(sizeof(input_event))) {
            input_event raw;
            // Copied out because the byte buffer promises no alignment for the struct.
            std::memcpy(&raw, bytes.constData() + offset, sizeof raw);
            // The marker goes in front of the offending event, so the list is one longer than
            // expected and the comparison fails.
            if (raw.input_event_sec != 0 || raw.input_event_usec != 0)
                events.push_back({-2, -2, -2});
            events.push_back({raw.type, raw.code, raw.value});
        }
        return events;
    }

private:
    int m_fds[2];
};

// The member order matters: the poster needs the write ends of both pipes, and the injectors need
// the poster. Destruction runs the other way, so the pipes are closed last.
struct Fixture {
    Pipe keyboardPipe;
    Pipe pointerPipe;
    std::shared_ptr<UinputEventPoster> poster =
        std::make_shared<UinputEventPoster>(keyboardPipe.writeEnd(), pointerPipe.writeEnd());
    KeyboardInjector keyboard{poster};
    PointerInjector pointer{poster};

    // Nothing may reach a device that it did not declare.
    bool onlyDeclared(const std::vector<Event>& keyboardEvents,
                      const std::vector<Event>& pointerEvents) const {
        const auto keys = UinputEventPoster::keyboardKeys();
        const auto buttons = UinputEventPoster::pointerButtons();
        const auto axes = UinputEventPoster::pointerAxes();
        const auto declared = [](auto list, int code) {
            return std::find(list.begin(), list.end(), code) != list.end();
        };
        // Besides a declared code, a key event needs the value 0 or 1; the kernel's autorepeat
        // value 2 would fail here.
        for (const Event& e : keyboardEvents)
            if (!(e == syn || (e.type == EV_KEY && declared(keys, e.code) && (e.value == 0 || e.value == 1))))
                return false;
        for (const Event& e : pointerEvents)
            if (!(e == syn || (e.type == EV_KEY && declared(buttons, e.code)) ||
                  (e.type == EV_REL && declared(axes, e.code))))
                return false;
        return true;
    }
};

}  // namespace

class tst_UinputEventPoster : public QObject {
    Q_OBJECT

private slots:
    void keyTapIsOneReport() {
        Fixture f;
        // 40 is the Mac code for K, and command arrives as Ctrl. The single syn at the end makes
        // the whole tap one report.
        f.keyboard.tap({40, MacKeyModifiers::command, std::nullopt});
        const auto events = f.keyboardPipe.take();
        QCOMPARE(events, (std::vector<Event>{{EV_KEY, KEY_LEFTCTRL, 1},
                                             {EV_KEY, KEY_K, 1},
                                             {EV_KEY, KEY_K, 0},
                                             {EV_KEY, KEY_LEFTCTRL, 0},
                                             syn}));
        QVERIFY(f.pointerPipe.take().empty());  // keyboard and pointer stay separate devices
    }

    void heldKeysAndBadCodesNeverReachTheDevice() {
        Fixture f;
        f.keyboard.keyDown({56, {}});                                     // Shift key held as a binding
        f.keyboard.tap({0, MacKeyModifiers::shift, std::nullopt});        // shift-A: Shift already down
        f.keyboard.tap({65535, MacKeyModifiers::command, std::nullopt});  // no such key: nothing at all
        f.keyboard.keyUp({56, {}});
        // KEY_MAX is no keyboard key here, and BTN_LEFT belongs to the pointer device.
        const std::vector<KeyAction> undeclared{{KEY_MAX, true}, {BTN_LEFT, true}};
        f.poster->postKeyActions(undeclared);  // dropped, and no empty report either
        const auto events = f.keyboardPipe.take();
        // Shift goes down once and up once: the tap of shift-A neither presses it again nor lifts
        // it while the binding holds it. The unknown key leaves no trace, not even its Ctrl.
        QCOMPARE(events, (std::vector<Event>{{EV_KEY, KEY_LEFTSHIFT, 1},
                                             syn,
                                             {EV_KEY, KEY_A, 1},
                                             {EV_KEY, KEY_A, 0},
                                             syn,
                                             {EV_KEY, KEY_LEFTSHIFT, 0},
                                             syn}));
        QVERIFY(f.onlyDeclared(events, {}));
    }

    void motionCarriesFractions() {
        Fixture f;
        f.pointer.moveBy(0.4, -0.4);
        QVERIFY(f.pointerPipe.take().empty());  // under a pixel: nothing yet
        // X is now 0.4 + 0.7 = 1.1: one pixel is sent and 0.1 is kept. Y does the same with the
        // opposite sign.
        f.pointer.moveBy(0.7, -0.7);
        // The kept 0.1 makes this 3.0, so three pixels go out instead of two.
        f.pointer.moveBy(2.9, 0);
        // NaN adds no X event and does not stop the Y motion of the same call, which is limited to
        // 16383.
        f.pointer.moveBy(std::numeric_limits<double>::quiet_NaN(), 1e30);
        QCOMPARE(f.pointerPipe.take(), (std::vector<Event>{{EV_REL, REL_X, 1},
                                                           {EV_REL, REL_Y, -1},
                                                           syn,
                                                           {EV_REL, REL_X, 3},
                                                           syn,
                                                           {EV_REL, REL_Y, 16383},
                                                           syn}));  // -0.1 still carried
    }

    void buttons() {
        Fixture f;
        f.pointer.postButton(ControllerPointerButton::left, true);
        f.pointer.postButton(ControllerPointerButton::right, true);
        // A release without an earlier press is still posted: buttons are not counted the way held
        // keys are.
        f.pointer.postButton(ControllerPointerButton::middle, false);
        QCOMPARE(f.pointerPipe.take(),
                 (std::vector<Event>{
                     {EV_KEY, BTN_LEFT, 1}, syn, {EV_KEY, BTN_RIGHT, 1}, syn, {EV_KEY, BTN_MIDDLE, 0}, syn}));
    }

    void scrollEmitsNotchesAsTheyAccumulate() {
        Fixture f;
        // Scroll amounts of 6 are 72 high-resolution units; the first notch completes on the second event.
        f.pointer.postScrollWheel(6, 0);
        // 72 + 72 = 144 units: one notch of 120 goes out and 24 are left over.
        f.pointer.postScrollWheel(6, 0);
        // -120 units make a full notch just because the 24 left over are dropped; added in, they
        // would leave -96 and no notch.
        f.pointer.postScrollWheel(-10, 0);  // a new direction starts a new count
        // The sign turns round for the horizontal wheel: -25 becomes +300, which holds two notches
        // of 120 with 60 to spare.
        f.pointer.postScrollWheel(0, -25);  // 25 units to the right: 300 high-resolution units, two notches
        f.pointer.postScrollWheel(0, 0);    // nothing
        const auto events = f.pointerPipe.take();
        QCOMPARE(events, (std::vector<Event>{{EV_REL, REL_WHEEL_HI_RES, 72},
                                             syn,
                                             {EV_REL, REL_WHEEL_HI_RES, 72},
                                             {EV_REL, REL_WHEEL, 1},
                                             syn,
                                             {EV_REL, REL_WHEEL_HI_RES, -120},
                                             {EV_REL, REL_WHEEL, -1},
                                             syn,
                                             {EV_REL, REL_HWHEEL_HI_RES, 300},
                                             {EV_REL, REL_HWHEEL, 2},
                                             syn}));
        QVERIFY(f.onlyDeclared({}, events));
    }

    void createFailsWithAReadableMessage() {
        const auto missing = UinputEventPoster::create("/nonexistent/uinput");
        QVERIFY(!missing.ok());
        QVERIFY2(missing.error().contains(QLatin1String("uinput module")), qPrintable(missing.error()));

        // A file that is not a uinput node refuses the set-up calls; no descriptor may leak.
        QTemporaryFile notADevice;
        // The file has a name only once it is open. Opening it by path then works, so the failure
        // comes from the first set-up call, which the message must name.
        QVERIFY(notADevice.open());
        const auto refused = UinputEventPoster::create(notADevice.fileName().toLocal8Bit().constData());
        QVERIFY(!refused.ok());
        QVERIFY2(refused.error().contains(QLatin1String("UI_SET_EVBIT")), qPrintable(refused.error()));
    }

    void writeFailureIsNotFatal() {
        int fds[2];
        // SIGPIPE has to be ignored below, since its default action would end the test process at
        // the first failed write.
        QVERIFY(::pipe2(fds, O_CLOEXEC) == 0);
        ::close(fds[0]);  // nobody reads: writes fail with EPIPE
        ::signal(SIGPIPE, SIG_IGN);
        UinputEventPoster poster(fds[1], fds[1]);
        const std::vector<KeyAction> press{{KEY_A, true}};
        poster.postKeyActions(press);
        // The second press shows that the poster still accepts work after a failed write.
        poster.postKeyActions(press);
        QCOMPARE(poster.keyboardWriter().pendingCount(), std::size_t(0));  // nothing piles up
        ::close(fds[1]);
    }
};

QTEST_GUILESS_MAIN(tst_UinputEventPoster)
#include "tst_UinputEventPoster.moc"

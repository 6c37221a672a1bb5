// A window's back buffer on X11 made ready before its first frame: made at the window's size, given its
// memory by the kernel while the window waits for the server, and the frame painted into it reaches the
// server as painted, also when the window is resized before that frame.
#include <sys/mman.h>
#include <unistd.h>

#include <QBackingStore>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/FirstFrameBuffer.h"
#include "support/XvfbSession.h"

using namespace tavelo;

namespace {

QString g_noDisplay;

struct PageCount {
    qsizetype present = 0;
    qsizetype all = 0;
};

// How many of the pages under an image the kernel has given memory to.
PageCount pagesUnder(const QImage& image) {
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(image.constBits()) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(image.constBits()) +
                      std::uintptr_t(image.sizeInBytes()) + page - 1) /
                     page * page;
    std::vector<unsigned char> present((end - begin) / page);
    if (::mincore(reinterpret_cast<void*>(begin), end - begin, present.data()) != 0)
        return {};
    PageCount count{0, qsizetype(present.size())};
    for (unsigned char flags : present)
        count.present += flags & 1;
    return count;
}

const QColor kQuadrants[] = {QColor(200, 30, 40), QColor(20, 160, 60), QColor(30, 60, 210),
                             QColor(240, 200, 20)};

QRect quadrant(QSize size, int index) {
    const int w = size.width() / 2;
    const int h = size.height() / 2;
    return QRect((index % 2) * w, (index / 2) * h, w, h);
}

// A frame painted and sent the way a widget window's is.
void paintFrame(QBackingStore& store, QSize size) {
    store.resize(size);
    const QRect all(QPoint(), size);
    store.beginPaint(all);
    {
        QPainter painter(store.paintDevice());
        for (int i = 0; i < 4; ++i)
            painter.fillRect(quadrant(size, i), kQuadrants[i]);
    }
    store.endPaint();
    store.flush(all);
}

// What the server shows in each quadrant's middle, read back from it.
void verifyShownOnServer(const QWindow& window, QSize size) {
    QGuiApplication::sync();
    const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
    QCOMPARE(shown.size(), size * window.devicePixelRatio());
    for (int i = 0; i < 4; ++i) {
        const QPoint middle = quadrant(size, i).center() * window.devicePixelRatio();
        QCOMPARE(shown.pixelColor(middle).name(), kQuadrants[i].name());
    }
}

// A plain window painted through a back buffer of its own, shown as the helper's main window is.
struct ShownWindow {
    explicit ShownWindow(QSize size) {
        window.setSurfaceType(QSurface::RasterSurface);
        window.resize(size);
        window.show();
    }

    QWindow window;
    QBackingStore store{&window};
};

}  // namespace

class tst_FirstFrameBuffer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!g_noDisplay.isEmpty()) {
            // CI installs Xvfb: there the buffer must be tried, never skipped.
            if (qgetenv("CI") == "true")
                QFAIL(qPrintable(g_noDisplay));
            QSKIP(qPrintable(g_noDisplay));
        }
    }

    void preparedBufferTakesTheFirstFrame() {
        ShownWindow shown(QSize(640, 480));
        QWindow& window = shown.window;
        QBackingStore& store = shown.store;
        prepareFirstFrameBuffer(store, window.size());
        const QImage* buffer = sizedX11BackBuffer(store, window.size());
        QVERIFY(buffer != nullptr);
        QCOMPARE(buffer->size(), window.size() * window.devicePixelRatio());
        // Every page has its memory before anything is painted, without the frame's writes.
        QTRY_COMPARE(pagesUnder(*buffer).present, pagesUnder(*buffer).all);
        QVERIFY(pagesUnder(*buffer).all > 0);

        QVERIFY(QTest::qWaitForWindowExposed(&window));
        paintFrame(store, window.size());
        QCOMPARE(static_cast<const QPaintDevice*>(buffer), store.paintDevice());
        verifyShownOnServer(window, window.size());
    }

    // The memory given at once before the frame is new to the buffer: none of it was there before.
    void memoryIsGivenByTheCallNotBefore() {
        ShownWindow shown(QSize(500, 400));
        const QImage* buffer = sizedX11BackBuffer(shown.store, shown.window.size());
        QVERIFY(buffer != nullptr);
        QVERIFY(pagesUnder(*buffer).present < pagesUnder(*buffer).all);
    }

    // Resized while its memory is being given, the window paints its first frame whole at the new size.
    void windowResizedBeforeItsFirstFrame() {
        ShownWindow shown(QSize(640, 480));
        QWindow& window = shown.window;
        QBackingStore& store = shown.store;
        prepareFirstFrameBuffer(store, window.size());
        window.resize(820, 560);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(window.size(), QSize(820, 560));
        paintFrame(store, window.size());
        verifyShownOnServer(window, window.size());
    }
};

int main(int argc, char* argv[]) {
    const std::unique_ptr<XvfbSession> server =
        XvfbSession::start(1024, 768, &g_noDisplay, XvfbSession::Receiver::none);
    if (server) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("DISPLAY", server->displayName().toLocal8Bit());
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    tst_FirstFrameBuffer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FirstFrameBuffer.moc"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "app/ScreenFit.h"

using namespace tavelo;

namespace {

QScreen* screenNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

}  // namespace

// A window that goes to another screen is fitted to that screen: on a desktop screen beside a laptop's at
// 200 %, a window of 1180 × 760 at least 840 × 620 is cut to the laptop's 960 × 600 points there, and has its
// own minimum again back on the desktop screen.
class tst_ScreenFit : public QObject {
    Q_OBJECT

private slots:
    void aWindowMovedToAnotherScreenIsFittedToIt() {
        QScreen* desk = screenNamed(QStringLiteral("desk"));
        QScreen* laptop = screenNamed(QStringLiteral("laptop"));
        QVERIFY(desk && laptop);
        QWidget window;
        window.move(100, 100);
        fitToScreen(window, QSize(1180, 760), QSize(840, 620));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.screen(), desk);
        QCOMPARE(window.size(), QSize(1180, 760));
        QCOMPARE(window.minimumSize(), QSize(840, 620));

        window.move(1920 + 40, 40);
        QTRY_COMPARE(window.screen(), laptop);
        QTRY_VERIFY2(laptop->availableGeometry().contains(window.windowHandle()->frameGeometry()),
                     qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                    .arg(window.width())
                                    .arg(window.height())
                                    .arg(window.windowHandle()->frameGeometry().x())
                                    .arg(window.windowHandle()->frameGeometry().y())));
        QVERIFY(window.width() <= 960 && window.height() <= 600);
        QVERIFY(window.minimumHeight() <= 600);

        window.move(200, 200);
        QTRY_COMPARE(window.screen(), desk);
        QTRY_COMPARE(window.minimumSize(), QSize(840, 620));
    }
};

// The screens are the platform's, chosen before the application starts.
int main(int argc, char* argv[]) {
    const QString config = QDir::temp().filePath(
        QStringLiteral("tst_ScreenFit-%1.json").arg(QCoreApplication::applicationPid()));
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(R"({"screens": [
            {"name": "desk", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
            {"name": "laptop", "x": 1920, "y": 0, "width": 960, "height": 600, "logicalDpi": 96, "dpr": 2}]})");
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    int status = 0;
    {
        QApplication application(argc, argv);
        tst_ScreenFit test;
        status = QTest::qExec(&test, argc, argv);
    }
    QFile::remove(config);
    return status;
}

#include "tst_ScreenFit.moc"

// A toolbar made under the helper's style reads no image file until its overflow button is drawn, and the
// overflow button then draws exactly what the wrapped style draws.

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "design/widgets/DeferredStandardIconStyle.h"

using namespace tavelo;

namespace {

// Whether Qt's image-format plugins are loaded in this process: reading an image file that Qt does not
// read itself loads them all.
bool imagePluginsLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QImage drawn(const QIcon& icon, int size, qreal ratio) {
    return icon.pixmap(QSize(size, size), ratio)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

class tst_DeferredStandardIconStyle : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(!imagePluginsLoaded());
        m_styleKey = QApplication::style()->name();
        QApplication::setStyle(new DeferredStandardIconStyle(m_styleKey));
    }

    // Runs first: once an overflow icon is drawn, the plugins stay loaded.
    void aToolbarShownWithRoomToSpareReadsNoImage() {
        QMainWindow window;
        QToolBar* toolbar = window.addToolBar(QStringLiteral("Toolbar"));
        toolbar->addAction(QStringLiteral("Setup Guide"));
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        QVERIFY(!imagePluginsLoaded());
    }

    void theOverflowIconsAreTheWrappedStylesOwn_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<qreal>("ratio");
        for (const auto& [name, which] :
             {std::pair{"horizontal", QStyle::SP_ToolBarHorizontalExtensionButton},
              std::pair{"vertical", QStyle::SP_ToolBarVerticalExtensionButton}}) {
            for (const qreal ratio : {1.0, 2.0}) {
                QTest::addRow("%s, left to right, %gx", name, ratio)
                    << int(which) << Qt::LeftToRight << ratio;
                QTest::addRow("%s, right to left, %gx", name, ratio)
                    << int(which) << Qt::RightToLeft << ratio;
            }
        }
    }

    void theOverflowIconsAreTheWrappedStylesOwn() {
        QFETCH(int, which);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(qreal, ratio);
        const std::unique_ptr<QStyle> wrapped(QStyleFactory::create(m_styleKey));
        QStyleOption option;
        option.direction = direction;
        const auto pixmap = QStyle::StandardPixmap(which);
        const QIcon deferred = QApplication::style()->standardIcon(pixmap, &option);
        QVERIFY(!deferred.isNull());
        const QImage expected = drawn(wrapped->standardIcon(pixmap, &option), 16, ratio);
        QVERIFY(!expected.isNull());
        QCOMPARE(drawn(deferred, 16, ratio), expected);
    }

private:
    QString m_styleKey;
};

QTEST_MAIN(tst_DeferredStandardIconStyle)
#include "tst_DeferredStandardIconStyle.moc"

#include <zbar.h>

#include <QTest>

#include "app/QRCodeView.h"
#include "design/ColorSchemeSource.h"

using namespace tavelo;

namespace {

// Every QR symbol zbar finds in the image, as raw bytes.
QList<QByteArray> scan(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    for (int y = 0; y < grey.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_BINARY, 1);
    zbar::zbar_image_t* zimage = zbar::zbar_image_create();
    zbar::zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(zimage, unsigned(grey.width()), unsigned(grey.height()));
    zbar::zbar_image_set_data(zimage, pixels.constData(), unsigned(pixels.size()), nullptr);
    QList<QByteArray> found;
    if (zbar::zbar_scan_image(scanner, zimage) > 0) {
        for (const zbar::zbar_symbol_t* s = zbar::zbar_image_first_symbol(zimage); s;
             s = zbar::zbar_symbol_next(s))
            found.append(
                QByteArray(zbar::zbar_symbol_get_data(s), int(zbar::zbar_symbol_get_data_length(s))));
    }
    zbar::zbar_image_destroy(zimage);
    zbar::zbar_image_scanner_destroy(scanner);
    return found;
}

QString payload(int addresses) {
    QStringList urls;
    for (int i = 0; i < addresses; ++i)
        urls << QStringLiteral("\"ws://192.168.%1.20:8765\"").arg(i + 1);
    return QStringLiteral(
               R"({"generatedAt":1765700000123,"pairingCode":"048213","type":"tavelo-pair","urls":[%1]})")
        .arg(urls.join(u','));
}

}  // namespace

class tst_QRCodeView : public QObject {
    Q_OBJECT

private slots:
    // What the phone scans off the drawn view is the payload byte for byte, at the card's sizes and in
    // either scheme.
    void drawnCodeScansBack_data() {
        QTest::addColumn<int>("addresses");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("dark");
        QTest::newRow("two addresses, 120, light") << 2 << 120 << false;
        QTest::newRow("three addresses, 188, dark") << 3 << 188 << true;
        QTest::newRow("one address, 500, dark") << 1 << 500 << true;
    }
    void drawnCodeScansBack() {
        QFETCH(int, addresses);
        QFETCH(int, side);
        QFETCH(bool, dark);
        ManualColorSchemeSource schemes(dark ? ColorScheme::dark : ColorScheme::light);
        QRCodeView view(schemes);
        view.setText(payload(addresses));
        view.resize(side, side);
        QImage image = view.grab().toImage();
        // Scanners read better with a bigger picture; scale without smoothing, as a camera would see it.
        image = image.scaled(image.size() * 4, Qt::KeepAspectRatio, Qt::FastTransformation);
        QCOMPARE(scan(image), QList<QByteArray>{payload(addresses).toUtf8()});
    }

    void imageIsTwelvePixelsPerModule() {
        const auto image = QRCodeView::makeQRCodeImage(payload(2));
        QVERIFY(image);
        QCOMPARE(image->width(), image->height());
        QCOMPARE(image->width() % 12, 0);
        QCOMPARE(scan(*image), QList<QByteArray>{payload(2).toUtf8()});
    }

    // Scaled by a factor that is not a whole number, the modules stay pure black and white, and the
    // field around them stays white in dark mode.
    void modulesStaySharpOnAWhiteField() {
        ManualColorSchemeSource schemes(ColorScheme::dark);
        QRCodeView view(schemes);
        view.setText(payload(3));
        view.resize(157, 157);
        const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int grey = 0;
        for (int y = 12; y < 145; ++y) {
            for (int x = 12; x < 145; ++x) {
                const int v = qGray(image.pixel(x, y));
                if (v > 10 && v < 245)
                    ++grey;
            }
        }
        QCOMPARE(grey, 0);
        QCOMPARE(QColor(image.pixel(5, 78)), QColor(Qt::white));
    }

    // Nothing to encode shows the placeholder symbol, not a code.
    void unencodableTextShowsThePlaceholder_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("too long for any code") << QString(4000, u'x');
    }
    void unencodableTextShowsThePlaceholder() {
        QFETCH(QString, text);
        ManualColorSchemeSource schemes;
        QRCodeView view(schemes);
        view.setText(text);
        QVERIFY(!view.image());
        view.resize(120, 120);
        const QImage image = view.grab().toImage();
        QVERIFY(scan(image).isEmpty());
        // The symbol is drawn in grey ink in the middle of the white field.
        bool ink = false;
        for (int y = 30; y < 90 && !ink; ++y) {
            for (int x = 30; x < 90 && !ink; ++x)
                ink = qGray(image.pixel(x, y)) < 200;
        }
        QVERIFY(ink);
    }
};

QTEST_MAIN(tst_QRCodeView)
#include "tst_QRCodeView.moc"

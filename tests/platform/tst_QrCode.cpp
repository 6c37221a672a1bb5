/*
 * Checks that text encoded by QrCode can be read back from the rendered image by an independent
 * reader, zbar, and that the image itself is drawn exactly. Tests that use a symbol check ok()
 * before reaching through the result to its size, modules or image, since a refused text leaves
 * only an error. A slot ending in _data fills the rows that Qt Test hands, one at a time, to the
 * slot of the same name. The tests share no state, so each can run alone.
 */
#include <zbar.h>

#include <QTest>

#include "platform/QrCode.h"

using namespace tavelo;
using namespace zbar;

namespace {

// Reads every QR symbol in an 8-bit grey image with zbar, as raw bytes (no charset guessing).
QList<QByteArray> scan(const QImage& image) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixels;
    pixels.reserve(grey.width() * grey.height());
    // QImage pads every scan line to a multiple of four bytes, while zbar reads this format as
    // rows without gaps. A grey image 5 pixels wide has 8 bytes per line, of which 5 are copied;
    // taking the padding along would shift all later rows.
    for (int y = 0; y < grey.height(); ++y) {
        pixels.append(reinterpret_cast<const char*>(grey.constScanLine(y)), grey.width());
    }
    zbar_image_scanner_t* scanner = zbar_image_scanner_create();
    // The order matters: ZBAR_NONE addresses all symbologies, so this call after the next one
    // would switch QR off again.
    zbar_image_scanner_set_config(scanner, ZBAR_NONE, ZBAR_CFG_ENABLE, 0);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_ENABLE, 1);
    zbar_image_scanner_set_config(scanner, ZBAR_QRCODE, ZBAR_CFG_BINARY, 1);
    zbar_image_t* zimage = zbar_image_create();
    zbar_image_set_format(zimage, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(zimage, unsigned(grey.width()), unsigned(grey.height()));
    // zbar keeps the pointer without copying, and the null handler means it frees nothing, so the
    // pixel array has to outlive the image.
    zbar_image_set_data(zimage, pixels.constData(), unsigned(pixels.size()), nullptr);
    QList<QByteArray> found;
    if (zbar_scan_image(scanner, zimage) > 0) {
        for (const zbar_symbol_t* symbol = zbar_image_first_symbol(zimage); symbol;
             symbol = zbar_symbol_next(symbol)) {
            // The explicit length keeps nul bytes in the data, and the copy stays valid once the
            // image and scanner are destroyed below.
            found.append(QByteArray(zbar_symbol_get_data(symbol), int(zbar_symbol_get_data_length(symbol))));
        }
    }
    zbar_image_destroy(zimage);
    zbar_image_scanner_destroy(scanner);
    return found;
}

// Each item carries its own quotes, so joining with commas gives a JSON array of strings. The last
// two address numbers rise together: the first item has 1 and 20, the third 3 and 22.
QString pairingPayload(int addressCount) {
    QStringList urls;
    for (int i = 0; i < addressCount; ++i) {
        urls << QStringLiteral("\"ws://192.168.%1.%2:8765\"").arg(i + 1).arg(20 + i);
    }
    return QStringLiteral(
               R"({"generatedAt":1765700000123,"pairingCode":"048213","type":"tavelo-pair","urls":[%1]})")
        .arg(urls.join(u','));
}

}  // namespace

class tst_QrCode : public QObject {
    Q_OBJECT

private slots:
    void renderedCodeScansBackByteForByte_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("one address") << pairingPayload(1);
        QTest::newRow("three addresses") << pairingPayload(3);
        // Mixes characters of one, two (ë), three (’ and 電腦) and four (🎮) UTF-8 bytes.
        QTest::newRow("non-ASCII text") << QStringLiteral("Tavelo on Zoë’s 電腦 🎮");
        QTest::newRow("single character") << QStringLiteral("7");
    }
    void renderedCodeScansBackByteForByte() {
        QFETCH(QString, text);
        const auto code = QrCode::encode(text);
        QVERIFY2(code.ok(), qPrintable(code.error()));
        const QImage image = code->toImage();
        // The quiet zone lies on both sides, hence twice; 12 is the pixels per module expected
        // when toImage() gets no arguments.
        const int expectedSide = (code->size() + 2 * QrCode::kDefaultQuietZoneModules) * 12;
        QCOMPARE(image.width(), expectedSide);
        QCOMPARE(image.height(), expectedSide);
        // Comparing whole lists also demands that exactly one symbol is found.
        QCOMPARE(scan(image), QList<QByteArray>{text.toUtf8()});
    }

    void imageKeepsModulesSharpAndQuietZoneWhite() {
        const auto code = QrCode::encode(pairingPayload(2));
        QVERIFY(code.ok());
        const int scale = 5;
        const int quiet = 2;
        const QImage image = code->toImage(scale, quiet);
        // Only pure black and white: no smoothing between modules.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(image.pixel(x, y));
                QVERIFY2(grey == 0 || grey == 255,
                         qPrintable(QStringLiteral("grey %1 at %2,%3").arg(grey).arg(x).arg(y)));
            }
        }
        // The white band is quiet * scale = 10 pixels deep on all four sides. One index walks rows
        // and columns alike, which relies on the image being square.
        for (int i = 0; i < image.width(); ++i) {
            for (int band = 0; band < quiet * scale; ++band) {
                QCOMPARE(qGray(image.pixel(i, band)), 255);
                QCOMPARE(qGray(image.pixel(band, i)), 255);
                QCOMPARE(qGray(image.pixel(i, image.height() - 1 - band)), 255);
                QCOMPARE(qGray(image.pixel(image.width() - 1 - band, i)), 255);
            }
        }
        // Each module is a solid block matching the matrix; the top-left finder's corner is dark.
        QVERIFY(code->isDark(0, 0));
        for (int y = 0; y < code->size(); ++y) {
            for (int x = 0; x < code->size(); ++x) {
                // Samples the middle of the module's block: with scale 5 and quiet 2, module 0
                // covers pixels 10 to 14 and is read at 12.
                const QPoint centre((x + quiet) * scale + scale / 2, (y + quiet) * scale + scale / 2);
                QCOMPARE(qGray(image.pixel(centre)) == 0, code->isDark(x, y));
            }
        }
        // Coordinates outside the matrix count as light, on either side, instead of being an
        // error.
        QVERIFY(!code->isDark(-1, 0));
        QVERIFY(!code->isDark(0, code->size()));
    }

    void refusesTextItCannotEncode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("errorPart");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("Nothing to encode");
        QTest::newRow("too long") << QByteArray(3000, 'x') << QStringLiteral("too long");
    }
    void refusesTextItCannotEncode() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, errorPart);
        const auto code = QrCode::encode(bytes);
        QVERIFY(!code.ok());
        QVERIFY2(code.error().contains(errorPart), qPrintable(code.error()));
    }

    void largestSymbolStillFitsAndScans() {
        // 2331 bytes is the byte-mode capacity of version 40 at level M.
        const QByteArray bytes(2331, 'a');
        const auto code = QrCode::encode(bytes);
        QVERIFY2(code.ok(), qPrintable(code.error()));
        QCOMPARE(code->version(), 40);
        // A QR symbol has 4 * version + 17 modules a side, so version 40 gives 177.
        QCOMPARE(code->size(), 177);
        QCOMPARE(scan(code->toImage(4)), QList<QByteArray>{bytes});
        // One byte more has no larger version to go to, so it must be refused.
        QVERIFY(!QrCode::encode(QByteArray(2332, 'a')).ok());
    }

    void refusesImagesOfUnreasonableSize() {
        const auto code = QrCode::encode(QByteArrayLiteral("x"));
        QVERIFY(code.ok());
        QVERIFY(code->toImage(0).isNull());
        // Even the smallest symbol, 21 modules wide, would be over two million pixels a side at
        // this scale; the answer is a null image.
        QVERIFY(code->toImage(100000).isNull());
    }
};

QTEST_MAIN(tst_QrCode)
#include "tst_QrCode.moc"

/*
 * Checks how encoded image bytes become decoded images, and what the cache keeps of them. The
 * first tests call the static decode directly and look at its result or error text; the later ones
 * go through a cache object and watch its count, its size in bytes and the identity of the
 * returned images. Each caching test builds its own cache, so counts start at zero. Headers with
 * false sizes are built by patching a real PNG.
 */
#include <QTest>

#include "model/render/GamepadImageFillCache.h"
#include "model/render/RenderTestSupport.h"

using namespace tavelo;
using namespace tavelo::testing;

namespace {

// Bitwise CRC-32 as PNG uses it, starting from all ones and inverted at the end. In the inner loop
// 0 - (crc & 1) is all ones or zero, so the constant is mixed in only when the bit shifted out was
// set.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        // char may be signed: without the cast a byte such as 0x89 would extend to 0xFFFFFF89 and
        // disturb the upper bits.
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites four bytes in place, highest first, so the array must already reach at + 3. 9000 is
// 0x2328 and is stored as 00 00 23 28.
void putBigEndian(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

// A real 1 x 1 PNG whose header claims another size, with a valid checksum: what a decompression bomb
// looks like before any pixel is read.
QByteArray pngClaimingSize(quint32 width, quint32 height) {
    QByteArray png = encodedImage(solidImage(1, 1, Qt::red));
    // Signature (8), chunk length (4), "IHDR" (4), width at 16, height at 20, ..., CRC at 29.
    putBigEndian(png, 16, width);
    putBigEndian(png, 20, height);
    // The checksum covers the chunk's type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12. It has to come after both sizes are written; with a stale one the reader could
    // reject the header before its size is looked at.
    putBigEndian(png, 29, crc32(png.mid(12, 17)));
    return png;
}

}  // namespace

class TestGamepadImageFillCache : public QObject {
    Q_OBJECT

private slots:
    void decodesRasterFormats_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("png") << encodedImage(solidImage(30, 20, Qt::green), "PNG");
        QTest::newRow("jpeg") << encodedImage(solidImage(30, 20, Qt::green), "JPG");
        QTest::newRow("bmp") << encodedImage(solidImage(30, 20, Qt::green), "BMP");
    }
    void decodesRasterFormats() {
        QFETCH(QByteArray, bytes);
        const Result<QImage> image = GamepadImageFillCache::decode(bytes);
        QVERIFY2(image.ok(), qPrintable(image.error()));
        QCOMPARE(image->size(), QSize(30, 20));
        // JPEG has no alpha channel, yet the result has the same premultiplied format for each
        // source, so callers needn't tell them apart.
        QCOMPARE(image->format(), QImage::Format_ARGB32_Premultiplied);
    }

    void refusesBadAndOversizedImagesBeforeDecoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("empty");
        QTest::newRow("not an image")
            << QByteArray("just some text, no image") << QStringLiteral("known image format");
        QTest::newRow("gigapixel header") << pngClaimingSize(100000, 100000) << QStringLiteral("too large");
        // Only 90,000 pixels, so a limit on the pixel count alone would let this through. The next
        // row is the reverse: 25 million pixels with shorter sides.
        QTest::newRow("side over the limit") << pngClaimingSize(9000, 10) << QStringLiteral("too large");
        QTest::newRow("pixel count over the limit")
            << pngClaimingSize(5000, 5000) << QStringLiteral("too large");
        QTest::newRow("vector image")
            << QByteArray(
                   "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                   "<rect width=\"10\" height=\"10\"/></svg>")
            << QStringLiteral("Vector");
    }
    void refusesBadAndOversizedImagesBeforeDecoding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const Result<QImage> image = GamepadImageFillCache::decode(bytes);
        QVERIFY(!image.ok());
        QVERIFY2(image.error().contains(reason), qPrintable(image.error()));
    }

    void headerWithinTheLimitsStillNeedsItsPixels() {
        // A header claiming 4000 x 4000 over the data of 1 x 1: refused by the decoder, not a crash.
        const Result<QImage> image = GamepadImageFillCache::decode(pngClaimingSize(4000, 4000));
        QVERIFY(!image.ok());
    }

    void keepsImagesByContent() {
        GamepadImageFillCache cache;
        const QByteArray bytes = encodedImage(solidImage(8, 8, Qt::blue));
        const QImage first = cache.image(bytes);
        QVERIFY(!first.isNull());
        const QByteArray sameContent(bytes.constData(), bytes.size());  // a separate copy
        // Copies of one QImage share a cacheKey while a fresh decode gets a new one, so equal keys
        // show that the second call returned the stored image. The bytes sit in another buffer, so
        // a lookup by address would miss.
        QCOMPARE(cache.image(sameContent).cacheKey(), first.cacheKey());
        QCOMPARE(cache.count(), 1);
        cache.image(encodedImage(solidImage(8, 8, Qt::red)));
        QCOMPARE(cache.count(), 2);
    }

    void remembersFailuresSoBadBytesAreNotDecodedAgain() {
        GamepadImageFillCache cache;
        // Has to come before the call that warns. The test also fails if the expected warning
        // never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("known image format")));
        QVERIFY(cache.image(QByteArray("garbage")).isNull());
        QVERIFY(cache.image(QByteArray("garbage")).isNull());  // a second warning would fail the test
        // The failure itself takes up an entry.
        QCOMPARE(cache.count(), 1);
    }

    void staysWithinItsCapacity() {
        // 16,384 bytes at four per pixel. The capacity of 52,152 has room for three images but not
        // for the 65,536 bytes of four, and the twelve colours differ, so older entries have to
        // go.
        const qint64 oneImage = 64 * 64 * 4;
        GamepadImageFillCache cache(3 * oneImage + 3000);
        QImage last;
        for (int i = 0; i < 12; ++i)
            last = cache.image(encodedImage(solidImage(64, 64, QColor(i * 20, 0, 0))));
        QVERIFY(!last.isNull());
        QVERIFY(cache.cachedBytes() <= 3 * oneImage + 3000);
        QVERIFY(cache.count() <= 3);
        // Larger than the whole cache: drawn, not kept.
        GamepadImageFillCache tiny(100);
        QVERIFY(!tiny.image(encodedImage(solidImage(64, 64, Qt::red))).isNull());
        QCOMPARE(tiny.count(), 0);
    }
};

QTEST_MAIN(TestGamepadImageFillCache)
#include "tst_GamepadImageFillCache.moc"

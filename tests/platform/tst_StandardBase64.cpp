/*
 * Checks a strict Base64 decoder against Qt's own encoder and decoder. One test sends bytes
 * through toBase64() and expects them back unchanged; the other feeds hand-written texts and
 * checks which are taken. An empty optional means the text was refused, which differs from an
 * optional holding no bytes.
 */
#include <QRandomGenerator>
#include <QTest>

#include "platform/StandardBase64.h"

using namespace tavelo;

class tst_StandardBase64 : public QObject {
    Q_OBJECT

private slots:
    // Whatever Qt writes is taken, and gives back the bytes: every length's padding, every byte value, and
    // a text large enough to be made ready for writing in one call.
    void decodesWhatQtWrites() {
        // The fixed seed gives the same bytes on every run, so a failure can be repeated.
        QRandomGenerator random(7);
        QList<QByteArray> samples = {QByteArray(), QByteArray(1, '\0'), QByteArray(256, '\xff')};
        QByteArray everyByte;
        for (int value = 0; value < 256; ++value)
            everyByte.append(char(value));
        samples << everyByte;
        // Lengths 1, 2 and 3 end in two, one and no padding characters, and the pattern repeats
        // from there.
        for (int size = 1; size <= 40; ++size) {
            QByteArray bytes(size, Qt::Uninitialized);
            for (char& byte : bytes)
                byte = char(random.bounded(256));
            samples << bytes;
        }
        // The 2 extra bytes leave an incomplete last group, so the large text ends in one padding
        // character.
        QByteArray large(3 * 1024 * 1024 + 2, Qt::Uninitialized);
        for (char& byte : large)
            byte = char(random.bounded(256));
        samples << large;
        for (const QByteArray& bytes : samples) {
            const std::optional<QByteArray> decoded = decodeStandardBase64(bytes.toBase64());
            QVERIFY2(decoded, qPrintable(QString::number(bytes.size())));
            QCOMPARE(*decoded, bytes);
        }
    }

    // Any other text is left to the general decoder; where that one takes it too, the two agree.
    void leavesEveryOtherFormToTheGeneralDecoder_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a line break") << QByteArray("QUJD\nREVG") << false;
        QTest::newRow("a space") << QByteArray("QUJD REVG") << false;
        QTest::newRow("padding left out") << QByteArray("QUI") << false;
        QTest::newRow("padding in the middle") << QByteArray("QQ==QUJD") << false;
        QTest::newRow("padding before the last") << QByteArray("QUI=QUJD") << false;
        QTest::newRow("a lone padded last but one") << QByteArray("QU=D") << false;
        QTest::newRow("three padding") << QByteArray("Q===") << false;
        QTest::newRow("only padding") << QByteArray("====") << false;
        QTest::newRow("the URL alphabet") << QByteArray("-_-_") << false;
        QTest::newRow("a quote") << QByteArray("QUJ\"") << false;
        QTest::newRow("a byte above 127") << QByteArray("QUJ\xc3") << false;
        // The length is given because the constructor would otherwise stop at the nul and pass
        // only "QU".
        QTest::newRow("a nul") << QByteArray("QU\0D", 4) << false;
        // Decodes to the single byte "A", which Qt writes as "QQ=="; the four unused low bits of R
        // are dropped.
        QTest::newRow("spare bits set in the last group") << QByteArray("QR==") << true;
        QTest::newRow("spare bits set, one padding") << QByteArray("QUJ=") << true;
        QTest::newRow("empty") << QByteArray() << true;
    }
    void leavesEveryOtherFormToTheGeneralDecoder() {
        QFETCH(QByteArray, text);
        QFETCH(bool, taken);
        const std::optional<QByteArray> decoded = decodeStandardBase64(text);
        QCOMPARE(bool(decoded), taken);
        if (decoded) {
            // By default Qt skips invalid characters; with this option it reports them, so the
            // check below proves that it accepts the text as well.
            const auto general =
                QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
            QVERIFY(general);
            QCOMPARE(*decoded, *general);
        }
    }
};

QTEST_GUILESS_MAIN(tst_StandardBase64)
#include "tst_StandardBase64.moc"

/*
 * Checks how text received from a peer is cleaned for display: control and direction characters
 * are dropped and the length is capped.
 */
#include <QTest>

#include "protocol/coding/PeerText.h"

using namespace tavelo;

class tst_PeerText : public QObject {
    Q_OBJECT

private slots:
    void sanitized_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("cap");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("Ada's iPhone") << 64 << QStringLiteral("Ada's iPhone");
        // Only the escape character goes; the printable "[31m" after it stays as harmless text.
        QTest::newRow("line breaks and escapes")
            << QStringLiteral("a\nb\r\x1b[31mc\x7f") << 64 << QStringLiteral("ab[31mc");
        // The line separator, the right-to-left override and the isolate are all invisible, yet
        // they could break or reorder the text around them.
        QTest::newRow("separators and bidi override")
            << (QStringLiteral("x") + QChar(0x2028) + QChar(0x202E) + QStringLiteral("y") + QChar(0x2066))
            << 64 << QStringLiteral("xy");
        // The thumb and its skin tone are two code points and four UTF-16 units but count as one
        // character, so a cap of 3 keeps "ab" and the whole emoji.
        QTest::newRow("capped in whole characters")
            << (QStringLiteral("ab") + QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD") +
                QStringLiteral("cd"))
            << 3 << (QStringLiteral("ab") + QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"));
        QTest::newRow("huge input") << QString(1'000'000, QLatin1Char('z')) << 64
                                    << QString(64, QLatin1Char('z'));
    }
    void sanitized() {
        QFETCH(QString, input);
        QFETCH(int, cap);
        QFETCH(QString, expected);
        QCOMPARE(PeerText::sanitized(input, cap), expected);
    }
};

QTEST_GUILESS_MAIN(tst_PeerText)
#include "tst_PeerText.moc"

/*
 * Tests the text helpers for trimming, counting, cutting and look-up keys. Their common rule is
 * that a character is what a reader sees, not a code unit or code point, so a cut never splits a
 * flag or an accented letter.
 */
#include <QTest>

#include "protocol/coding/TextRules.h"

using namespace tavelo::text;

class tst_TextRules : public QObject {
    Q_OBJECT

private slots:
    void trims_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks and breaks") << QStringLiteral(" \t\n Jump \r\n") << QStringLiteral("Jump");
        QTest::newRow("inner kept") << QStringLiteral("  a b  ") << QStringLiteral("a b");
        // Trimming covers Unicode blanks and the line separator, not just the ASCII ones.
        QTest::newRow("no-break and ideographic space")
            << QStringLiteral("\u00A0\u3000x\u2028") << QStringLiteral("x");
        QTest::newRow("only blanks") << QStringLiteral(" \n ") << QString();
    }
    void trims() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(trimmedBlanksAndLineBreaks(input), expected);
    }

    void countsAndCutsUserPerceivedCharacters_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("firstTwo");
        // A flag is two code points, a family emoji is seven, "é" written as e + combining accent is two.
        QTest::newRow("ascii") << QStringLiteral("abc") << 3 << QStringLiteral("ab");
        // Two flags and an "x" make three characters. Cutting by code points would keep only the
        // first flag, since each flag is a pair.
        QTest::newRow("flags") << QStringLiteral("\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7x") << 3
                               << QStringLiteral("\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7");
        // The U+200D joiners bind the people into one character, so the first two are the family
        // and the "a".
        QTest::newRow("family") << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467ab") << 3
                                << QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467a");
        QTest::newRow("combining") << QStringLiteral("e\u0301e\u0301e") << 3
                                   << QStringLiteral("e\u0301e\u0301");
        QTest::newRow("empty") << QString() << 0 << QString();
    }
    void countsAndCutsUserPerceivedCharacters() {
        QFETCH(QString, input);
        QFETCH(int, count);
        QFETCH(QString, firstTwo);
        QCOMPARE(graphemeCount(input), qsizetype(count));
        QCOMPARE(firstGraphemes(input, 2), firstTwo);
        // A limit above the length returns the text unchanged, and a limit of 0 returns nothing.
        QCOMPARE(firstGraphemes(input, 100), input);
        QCOMPARE(firstGraphemes(input, 0), QString());
    }

    void lastCharacterCountsWhatAReaderSees_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<QString>>("expected");
        // Empty text has no last character, so the result is an empty optional and not an empty
        // string.
        QTest::newRow("empty") << QString() << std::optional<QString>();
        QTest::newRow("one") << QStringLiteral("x") << std::optional(QStringLiteral("x"));
        QTest::newRow("trailing zero") << QStringLiteral("1.50") << std::optional(QStringLiteral("0"));
        QTest::newRow("flag") << QStringLiteral("go🇫🇷") << std::optional(QStringLiteral("🇫🇷"));
        // The accent is a code point of its own, but it comes back together with its "e".
        QTest::newRow("accent") << QStringLiteral("cafe\u0301") << std::optional(QStringLiteral("e\u0301"));
    }
    void lastCharacterCountsWhatAReaderSees() {
        QFETCH(QString, text);
        QTEST(lastCharacter(text), "expected");
    }

    // A key is lower-cased and keeps only letters and digits, so different spellings of one name
    // meet: "iPhone 15 Pro-Max" and "iphone15promax" give the same key.
    void lookupKeys_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("model name") << QStringLiteral("iPhone 15 Pro-Max")
                                    << QStringLiteral("iphone15promax");
        // Nothing is left here, so callers must expect an empty key even from text that is not
        // empty.
        QTest::newRow("punctuation only") << QStringLiteral(" _-!? ") << QString();
        // Letters of any script are kept and lower-cased, so accents stay and "Ω" becomes "ω".
        QTest::newRow("non-latin letters kept")
            << QStringLiteral("Ünïcode Ω 2") << QStringLiteral("ünïcodeω2");
        QTest::newRow("empty") << QString() << QString();
    }
    void lookupKeys() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(normalizedLookupKey(input), expected);
    }
};

QTEST_GUILESS_MAIN(tst_TextRules)
#include "tst_TextRules.moc"

/*
 * Checks how control labels are cleaned and which keypad labels a sample of buttons get by
 * default. Cleaning trims outer blanks and keeps at most twelve graphemes, counted as a reader
 * sees them. The two halves meet in the last loop, which sends default labels through the cleaner.
 */
#include <QTest>

#include "model/ControlLabel.h"
#include "protocol/coding/TextRules.h"

using namespace tavelo;

class tst_ControlLabel : public QObject {
    Q_OBJECT

private slots:
    void cleansLabels_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("expected");
        // The two leading spaces use up none of the twelve places: the letters a to l all survive.
        QTest::newRow("twenty letters in blanks and a line break")
            << QStringLiteral("  abcdefghijklmnopqrst\n") << QStringLiteral("abcdefghijkl");
        QTest::newRow("only blanks") << QStringLiteral(" \t\n\u2028 ") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("inner blanks kept") << QStringLiteral(" Fire  Ball ") << QStringLiteral("Fire  Ball");
        // The cut would end in a blank; trimming it keeps cleaning a clean label a no-op.
        QTest::newRow("cut leaves a trailing blank")
            << QStringLiteral("abcdefghijk lmn") << QStringLiteral("abcdefghijk");
        // Thirteen accented letters come down to twelve, which is 24 UTF-16 units. A cut at twelve
        // units would leave only six letters.
        QTest::newRow("combining marks count with their letter")
            << QStringLiteral(
                   "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e"
                   "\u0301")
            << QStringLiteral(
                   "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301");
    }

    void cleansLabels() {
        QFETCH(QString, label);
        QFETCH(QString, expected);
        const QString cleaned = normalizedControlLabel(label);
        QCOMPARE(cleaned, expected);
        QCOMPARE(normalizedControlLabel(cleaned), cleaned);
    }

    void keepsTwelveEmojiFlags() {
        QString flags;
        for (int i = 0; i < 12; ++i)
            flags += QStringLiteral("\U0001F1EF\U0001F1F5");  // JP flag
        QCOMPARE(normalizedControlLabel(flags), flags);
        // A flag is two code points and four UTF-16 units, so counting either of those would give
        // a different cut. Here 24 flags come down to 12.
        QCOMPARE(text::graphemeCount(normalizedControlLabel(QString(flags + flags))), 12);
    }

    void defaultKeypadLabels() {
        QCOMPARE(defaultKeypadLabel(GameButton::up), QStringLiteral("\u2191"));
        QCOMPARE(defaultKeypadLabel(GameButton::focus), QStringLiteral("D"));
        QCOMPARE(defaultKeypadLabel(GameButton::map), QStringLiteral("\u21E7\u2318P"));
        QCOMPARE(defaultKeypadLabel(GameButton::map).size(), 3);
        QCOMPARE(defaultKeypadLabel(GameButton::pause), QStringLiteral("Esc"));
        QCOMPARE(defaultKeypadLabel(GameButton::custom1), QStringLiteral("C1"));
        QCOMPARE(defaultKeypadLabel(GameButton::custom8), QStringLiteral("C8"));
        // A default label that is padded or too long would be altered by the cleaner and fail
        // here.
        for (const GameButton button : allCases<GameButton>())
            QCOMPARE(normalizedControlLabel(defaultKeypadLabel(button)), defaultKeypadLabel(button));
    }
};

QTEST_GUILESS_MAIN(tst_ControlLabel)
#include "tst_ControlLabel.moc"

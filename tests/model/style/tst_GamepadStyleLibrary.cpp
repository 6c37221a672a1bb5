/*
 * Pins down how a list of style tokens is cleaned, searched and stored. Cleaning turns identifiers
 * into slugs, trims and cuts names, sorts the kinds and keeps the first usable token of each
 * identifier. normalized() returns the tokens rather than a library, so tests that need a second
 * pass wrap the result in a new library. Lookup works on the cleaned tokens, while JSON writes and
 * reads them as they stand.
 */
#include <QTest>

#include "model/style/GamepadStyleLibrary.h"
#include "model/style/StyleIdentifierSlug.h"

using namespace tavelo;

using Kinds = std::vector<GamepadCustomControlKind>;
// Registers the vector type with Qt's meta-type system for use as a test column. The macro has to
// stand outside any namespace, which is why the alias does too.
Q_DECLARE_METATYPE(Kinds)

namespace {

using Kind = GamepadCustomControlKind;

// Setting the opacity keeps the look from being empty; a token with a wholly default look is
// dropped by normalized().
GamepadControlVisualStyle look(double opacity = 0.5) {
    GamepadControlVisualStyle style;
    style.normal.opacity = opacity;
    return style;
}

// The defaults give a token that survives cleaning, so a test spells out just the part it varies.
GamepadStyleToken token(QString id, QString name = QStringLiteral("Look"), Kinds kinds = {Kind::button},
                        GamepadControlVisualStyle style = look()) {
    return GamepadStyleToken{std::move(id), std::move(name), std::move(kinds), std::move(style)};
}

// Order and repeats are kept, so the result shows both sorting and dropped tokens.
QStringList idsOf(const std::vector<GamepadStyleToken>& tokens) {
    QStringList ids;
    for (const auto& item : tokens)
        ids.append(item.id);
    return ids;
}

}  // namespace

class tst_GamepadStyleLibrary : public QObject {
    Q_OBJECT

private slots:
    void slugs_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The blank inside becomes a dash, while the outer blanks and the final mark leave nothing
        // behind.
        QTest::newRow("blanks and punctuation")
            << QStringLiteral("  Neon Blue!  ") << QStringLiteral("Neon-Blue");
        // Each replaced character gives its own dash, so two blanks give two.
        QTest::newRow("runs kept") << QStringLiteral("a  b") << QStringLiteral("a--b");
        // Dots go from the ends but stay inside; underscores, in the next row, stay at the ends
        // too.
        QTest::newRow("dots trimmed") << QStringLiteral(".cavern.stone.") << QStringLiteral("cavern.stone");
        QTest::newRow("underscores kept") << QStringLiteral("_x_") << QStringLiteral("_x_");
        QTest::newRow("accented letter") << QStringLiteral("Café-2") << QStringLiteral("Café-2");
        // The mark stays a separate code point; the text is not composed into one letter.
        QTest::newRow("combining mark") << QStringLiteral("Cafe\u0301") << QStringLiteral("Cafe\u0301");
        QTest::newRow("other scripts") << QStringLiteral("Ωμέγα ٣") << QStringLiteral("Ωμέγα-٣");
        // The emoji takes two UTF-16 units in a QString. Replacing unit by unit would give "a--b".
        QTest::newRow("emoji is one scalar") << QStringLiteral("a\U0001F525b") << QStringLiteral("a-b");
        // Nothing usable remains, so the slug is empty; a library drops a token with such an
        // identifier.
        QTest::newRow("only separators") << QStringLiteral("-.-") << QString();
        QTest::newRow("only punctuation") << QStringLiteral("!!") << QString();
        QTest::newRow("blank") << QStringLiteral(" \n ") << QString();
        // Half a surrogate pair is no character and turns into one dash. It is added as a QChar
        // because a string literal cannot name it.
        QTest::newRow("lone surrogate")
            << (QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b")) << QStringLiteral("a-b");
    }
    void slugs() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(styleIdentifierSlug(input), expected);
        // A slug must map to itself, the empty one included, or cleaning twice would rename
        // tokens.
        QCOMPARE(styleIdentifierSlug(expected), expected);
    }

    void firstValidTokenOfAnIdentifierWins() {
        // The first two identifiers both become "Glow", so the later one is dropped. The third
        // differs in case and counts as another identifier.
        const GamepadStyleLibrary library{{token(QStringLiteral("  Glow "), QStringLiteral("First")),
                                           token(QStringLiteral("Glow"), QStringLiteral("Second")),
                                           token(QStringLiteral("glow"), QStringLiteral("Third"))}};
        const auto normal = library.normalized();
        QCOMPARE(idsOf(normal), (QStringList{QStringLiteral("Glow"), QStringLiteral("glow")}));
        QCOMPARE(normal[0].name, QStringLiteral("First"));

        // Tokens dropped for other faults do not take their identifier.
        const GamepadStyleLibrary faulty{
            {token(QStringLiteral("glow"), QStringLiteral("  ")),
             token(QStringLiteral("glow"), QStringLiteral("x"), {}, GamepadControlVisualStyle()),
             token(QStringLiteral("!!"), QStringLiteral("x")),
             token(QStringLiteral("glow"), QStringLiteral("Valid"))}};
        // A blank name, an empty look and an identifier without a slug cost three tokens, which
        // leaves "glow" free for the fourth.
        QCOMPARE(faulty.normalized().size(), std::size_t(1));
        QCOMPARE(faulty.normalized()[0].name, QStringLiteral("Valid"));
        QVERIFY(GamepadStyleLibrary::empty().normalized().empty());
    }

    void cleansEachToken() {
        // Trimming has to come before the cut to 48: cutting first would spend two places on
        // blanks and leave 46 letters.
        const QString sixty = QString(60, u'n');
        const auto normal = GamepadStyleLibrary{
            {token(QStringLiteral("Neon Blue"), QStringLiteral("  ") + sixty, {},
                   look(4))}}.normalized();
        QCOMPARE(normal.size(), std::size_t(1));
        QCOMPARE(normal[0].id, QStringLiteral("Neon-Blue"));
        QCOMPARE(normal[0].name, sixty.left(48));
        // The look is cleaned along with its token, so an opacity of 4 ends up the same as 1.
        QCOMPARE(normal[0].visualStyle, *look(1).normalized());
        // The cut at 48 falls just after the blank, which must then be trimmed as well, leaving 47
        // letters.
        const auto cutOnBlank =
            GamepadStyleLibrary{{token(QStringLiteral("a"), QString(47, u'n') + QStringLiteral(" tail"))}}
                .normalized();
        QCOMPARE(cutOnBlank[0].name, QString(47, u'n'));
    }

    void kinds_data() {
        QTest::addColumn<Kinds>("input");
        QTest::addColumn<Kinds>("expected");
        // Sorted by raw value, not by the order in which a caller lists them.
        const Kinds sortedAll{Kind::button, Kind::joystick, Kind::trackpad, Kind::trigger};
        QTest::newRow("empty means every kind") << Kinds{} << sortedAll;
        QTest::newRow("repeats removed")
            << Kinds{Kind::trigger, Kind::button, Kind::trigger} << Kinds{Kind::button, Kind::trigger};
        // A full list stays written out; it is not shortened to the empty list that means the
        // same.
        QTest::newRow("all four in any order")
            << Kinds{Kind::trackpad, Kind::trigger, Kind::joystick, Kind::button} << sortedAll;
        QTest::newRow("one") << Kinds{Kind::joystick} << Kinds{Kind::joystick};
    }
    void kinds() {
        QFETCH(Kinds, input);
        QFETCH(Kinds, expected);
        const GamepadStyleLibrary library{{token(QStringLiteral("a"), QStringLiteral("A"), input)}};
        QCOMPARE(library.normalized().at(0).appliesTo, expected);
        QCOMPARE(GamepadStyleLibrary{library.normalized()}.normalized().at(0).appliesTo, expected);
    }

    void looksUpTokens() {
        const GamepadStyleLibrary library{
            {token(QStringLiteral("Neon Blue")), token(QStringLiteral("x"), QStringLiteral(" "))}};
        // Lookup compares the text exactly with the cleaned identifier. The caller has to pass the
        // slug, in the right case, not the spelling the token was made with.
        QCOMPARE(library.token(QStringLiteral("Neon Blue")), std::nullopt);
        QCOMPARE(library.token(QStringLiteral("Neon-Blue"))->id, QStringLiteral("Neon-Blue"));
        QCOMPARE(library.token(QStringLiteral("neon-blue")), std::nullopt);
        QCOMPARE(library.token(QStringLiteral("x")), std::nullopt);  // dropped by normalisation
        QCOMPARE(library.token(std::nullopt), std::nullopt);
    }

    void json() {
        // The kinds are deliberately out of order, so the raw and the cleaned library differ.
        GamepadStyleToken rich =
            token(QStringLiteral("glow"), QStringLiteral("Glow"), {Kind::trigger, Kind::button});
        rich.visualStyle.icon =
            GamepadControlIcon::symbolIcon(QStringLiteral("flame"), GamepadControlIconPlacement::leading);
        const GamepadStyleLibrary library{{rich, token(QStringLiteral("plain"))}};
        const GamepadStyleLibrary normal{library.normalized()};
        const auto encoded = json::encodeJson(normal);
        QVERIFY(encoded.ok());
        QCOMPARE(*json::decodeJson<GamepadStyleLibrary>(*encoded), normal);
        // The kinds return as trigger, button. If either direction cleaned the tokens, they would
        // be swapped and this would fail.
        QCOMPARE(*json::decodeJson<GamepadStyleLibrary>(*json::encodeJson(library)), library);
        QCOMPARE(*json::encodeJson(GamepadStyleLibrary::empty()), QByteArray(R"({"styles":[]})"));

        // The styles key is required; an empty library is written with an empty list.
        QVERIFY(!json::decodeJson<GamepadStyleLibrary>("{}").ok());
        // In turn: no look, no list of kinds, an unknown kind, and a number as identifier. One bad
        // part fails the whole token.
        for (const char* bad : {R"({"id":"a","name":"A","appliesTo":[]})",
                                R"({"id":"a","name":"A","visualStyle":{"normal":{}}})",
                                R"({"id":"a","name":"A","appliesTo":["dial"],"visualStyle":{"normal":{}}})",
                                R"({"id":1,"name":"A","appliesTo":[],"visualStyle":{"normal":{}}})"})
            QVERIFY2(!json::decodeJson<GamepadStyleToken>(QByteArray(bad)).ok(), bad);
        // Reading keeps what it reads; cleaning is the normaliser's job.
        const auto raw = json::decodeJson<GamepadStyleToken>(
            R"({"id":" a b ","name":"","appliesTo":[],"visualStyle":{"normal":{}}})");
        QVERIFY(raw.ok());
        QCOMPARE(raw->id, QStringLiteral(" a b "));
        QVERIFY(raw->appliesTo.empty());
    }
};

QTEST_APPLESS_MAIN(tst_GamepadStyleLibrary)
#include "tst_GamepadStyleLibrary.moc"

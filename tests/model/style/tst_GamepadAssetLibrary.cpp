/*
 * Tests for cleaning gamepad assets and storing them, alone and in a library, as JSON. The table
 * test sends each input through normalized() and compares it with an optional, where an empty one
 * means that the asset is rejected. Two helpers build a valid asset and alter a copy of it, so a
 * row shows just the field it is about. The library case then checks which of several entries with
 * the same identifier survives, and the JSON case checks round trips and refused texts. The test
 * class has no fields, so the slots can run in any order.
 */
#include <QTest>

#include "model/style/GamepadAssetLibrary.h"

using namespace tavelo;

using OptionalAsset = std::optional<GamepadAsset>;
// QTest::addColumn and QFETCH need the optional to be a known metatype. The macro specialises a Qt
// template, so it has to stay at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(OptionalAsset)

namespace {

// The defaults give an asset that normalized() leaves alone. Values are handed to make() as they
// are, so a row can ask for a wrong count or an untidy identifier and leave the cleaning to
// normalized().
GamepadAsset asset(QString id = QStringLiteral("logo"), std::optional<QByteArray> data = std::nullopt,
                   std::optional<qint64> byteCount = std::nullopt) {
    return GamepadAsset::make(std::move(id), QStringLiteral("Logo"), std::nullopt,
                              QStringLiteral("image/png"), std::move(data), byteCount, std::nullopt,
                              GamepadAssetRole::icon);
}

// The base is taken by value, so the change touches a private copy and the result can be streamed
// straight into a table row.
template <class F>
GamepadAsset changed(GamepadAsset base, F&& change) {
    change(base);
    return base;
}

}  // namespace

class tst_GamepadAssetLibrary : public QObject {
    Q_OBJECT

private slots:
    void makeCountsTheData() {
        // Without an explicit count, make() takes the size of the data, or 0 when there is none.
        // An explicit count wins even when it disagrees: 999 stays beside 10 bytes until
        // normalized() corrects it.
        QCOMPARE(asset(QStringLiteral("a"), QByteArray(10, 'x')).byteCount, qint64(10));
        QCOMPARE(asset(QStringLiteral("a")).byteCount, qint64(0));
        QCOMPARE(asset(QStringLiteral("a"), QByteArray(10, 'x'), 999).byteCount, qint64(999));
    }

    void normalizes_data() {
        QTest::addColumn<GamepadAsset>("input");
        QTest::addColumn<OptionalAsset>("expected");
        // The limit is inclusive, so the rows need both sides of it: exactly maximumDataSize bytes
        // are kept, one byte more loses the data.
        const QByteArray limit(GamepadAsset::maximumDataSize, 'x');
        const QByteArray over(GamepadAsset::maximumDataSize + 1, 'x');
        QTest::newRow("data at the limit kept")
            << asset(QStringLiteral("a"), limit) << OptionalAsset(asset(QStringLiteral("a"), limit));
        // Only the data goes, not the asset. With no bytes left to measure, the stated count of 77
        // is kept.
        QTest::newRow("data over the limit dropped")
            << asset(QStringLiteral("a"), over, 77)
            << OptionalAsset(asset(QStringLiteral("a"), std::nullopt, 77));
        // Both rules apply at once: the data is dropped, then the count of -3 that would be kept
        // is raised to 0.
        QTest::newRow("oversized with negative count")
            << asset(QStringLiteral("a"), over, -3)
            << OptionalAsset(asset(QStringLiteral("a"), std::nullopt, 0));
        // While data is present its size decides, so 999 becomes 10.
        QTest::newRow("count follows data") << asset(QStringLiteral("a"), QByteArray(10, 'x'), 999)
                                            << OptionalAsset(asset(QStringLiteral("a"), QByteArray(10, 'x')));
        QTest::newRow("negative count")
            << asset(QStringLiteral("a"), std::nullopt, -5) << OptionalAsset(asset(QStringLiteral("a")));
        // Blanks at the ends vanish, the inner one becomes a hyphen and the exclamation mark is
        // removed, which leaves "my-logo".
        QTest::newRow("identifier slugged")
            << asset(QStringLiteral(" my logo! ")) << OptionalAsset(asset(QStringLiteral("my-logo")));
        QTest::newRow("underscores kept")
            << asset(QStringLiteral("__")) << OptionalAsset(asset(QStringLiteral("__")));
        // Nothing usable remains of "!?", and an asset without an identifier is rejected rather
        // than given a made-up one.
        QTest::newRow("identifier without letters") << asset(QStringLiteral("!?")) << OptionalAsset();
        QTest::newRow("blank name") << changed(asset(), [](auto& a) { a.name = QStringLiteral(" \n"); })
                                    << OptionalAsset();
        QTest::newRow("name cut") << changed(asset(), [](auto& a) {
            a.name = QString(70, u'n');
        }) << OptionalAsset(changed(asset(), [](auto& a) { a.name = QString(64, u'n'); }));
        // Unlike a blank name, which rejects the asset, a blank content type is replaced by the
        // generic binary type.
        QTest::newRow("blank content type")
            << changed(asset(), [](auto& a) { a.contentType = QStringLiteral("  "); })
            << OptionalAsset(changed(
                   asset(), [](auto& a) { a.contentType = QStringLiteral("application/octet-stream"); }));
        QTest::newRow("content type cut")
            << changed(asset(), [](auto& a) { a.contentType = QString(100, u't'); })
            << OptionalAsset(changed(asset(), [](auto& a) { a.contentType = QString(80, u't'); }));
        // The text has 81 characters. Cutting it to 80 leaves a blank at the end, which must be
        // trimmed after the cut, giving 79; otherwise a second pass would change the result again.
        QTest::newRow("content type cut on a blank")
            << changed(asset(), [](auto& a) { a.contentType = QString(79, u't') + QStringLiteral(" x"); })
            << OptionalAsset(changed(asset(), [](auto& a) { a.contentType = QString(79, u't'); }));
        // Trimming never clears these two optionals, so a file name of blanks stays set and "
        // abc\n" becomes "abc".
        QTest::newRow("file name and hash trimmed but kept") << changed(asset(), [](auto& a) {
            a.fileName = QStringLiteral("   ");
            a.hash = QStringLiteral(" abc\n");
        }) << OptionalAsset(changed(asset(), [](auto& a) {
            a.fileName = QStringLiteral("");
            a.hash = QStringLiteral("abc");
        }));
    }
    void normalizes() {
        QFETCH(GamepadAsset, input);
        QFETCH(OptionalAsset, expected);
        const auto normal = input.normalized();
        QCOMPARE(normal, expected);
        // Normalising must be stable: a second pass over an accepted asset has to return the same
        // asset.
        if (normal)
            QCOMPARE(normal->normalized(), normal);
    }

    void libraryKeepsTheFirstUsableAssetOfAnIdentifier() {
        // Of five entries two survive. "!?" yields no identifier, " logo " becomes "logo" and
        // beats the later "logo", and the first "x" fails for its missing name. A rejected entry
        // does not reserve its identifier, so the second "x" is still taken.
        const GamepadAssetLibrary library{
            {changed(asset(QStringLiteral("!?")), [](auto& a) { a.name = QStringLiteral("Unusable"); }),
             changed(asset(QStringLiteral(" logo ")), [](auto& a) { a.name = QStringLiteral("First"); }),
             changed(asset(QStringLiteral("logo")), [](auto& a) { a.name = QStringLiteral("Second"); }),
             changed(asset(QStringLiteral("x")), [](auto& a) { a.name = QString(); }),
             asset(QStringLiteral("x"))}};
        const auto normal = library.normalized();
        QCOMPARE(normal.size(), std::size_t(2));
        QCOMPARE(normal[0].id, QStringLiteral("logo"));
        QCOMPARE(normal[0].name, QStringLiteral("First"));
        QCOMPARE(normal[1].id, QStringLiteral("x"));
        // The lookup works on the library as built, yet finds "First", whose stored identifier is
        // " logo ". The identifier asked for is not cleaned, so " logo " itself finds nothing.
        QCOMPARE(library.asset(QStringLiteral("logo"))->name, QStringLiteral("First"));
        QCOMPARE(library.asset(QStringLiteral(" logo ")), std::nullopt);
        QCOMPARE(library.asset(std::nullopt), std::nullopt);
        QVERIFY(GamepadAssetLibrary::empty().normalized().empty());
    }

    void json() {
        // The count of 12 has to survive the round trip without data, and unset optionals must
        // leave their keys out instead of writing null.
        const GamepadAsset bare = asset(QStringLiteral("a"), std::nullopt, 12);
        const QJsonObject bareObject = json::encodeJsonValue(bare)->toObject();
        QVERIFY(!bareObject.contains(u"data"));
        QVERIFY(!bareObject.contains(u"fileName"));
        QVERIFY(!bareObject.contains(u"hash"));
        QCOMPARE(*json::decodeJsonValue<GamepadAsset>(bareObject), bare);

        // The length of 8 is passed because the first byte is zero, where a plain C string would
        // end. The bytes also produce both "+" and "/", so the expected text pins the standard
        // Base64 alphabet and its padding.
        const GamepadAsset full =
            changed(asset(QStringLiteral("b"), QByteArray("\x00\x01\xfe\xff png", 8)), [](auto& a) {
                a.fileName = QStringLiteral("logo.png");
                a.hash = QStringLiteral("sha256:00");
                a.role = GamepadAssetRole::texture;
            });
        const QJsonObject fullObject = json::encodeJsonValue(full)->toObject();
        QCOMPARE(fullObject.value(u"data").toString(), QStringLiteral("AAH+/yBwbmc="));
        QCOMPARE(fullObject.value(u"role").toString(), QStringLiteral("texture"));
        QCOMPARE(*json::decodeJsonValue<GamepadAsset>(fullObject), full);

        const GamepadAssetLibrary library{{full, bare}};
        QCOMPARE(*json::decodeJson<GamepadAssetLibrary>(*json::encodeJson(library)), library);
        QCOMPARE(*json::encodeJson(GamepadAssetLibrary::empty()), QByteArray(R"({"assets":[]})"));

        // Reading is more lenient than writing: an explicit null counts as an unset optional.
        const auto nulls = json::decodeJson<GamepadAsset>(
            R"({"id":"a","name":"A","contentType":"t","byteCount":1,"role":"icon","data":null,"fileName":null,"hash":null})");
        QVERIFY(nulls.ok());
        QCOMPARE(nulls->data, std::nullopt);
        QVERIFY(!json::decodeJson<GamepadAssetLibrary>("{}").ok());
        // Each text breaks one rule: no count, a fractional count, an unknown role, data that is
        // not Base64, and no identifier. The text doubles as the failure message, so the log shows
        // which one was accepted.
        for (const char* bad :
             {R"({"id":"a","name":"A","contentType":"t","role":"icon"})",
              R"({"id":"a","name":"A","contentType":"t","byteCount":1.5,"role":"icon"})",
              R"({"id":"a","name":"A","contentType":"t","byteCount":1,"role":"sticker"})",
              R"({"id":"a","name":"A","contentType":"t","byteCount":1,"role":"icon","data":"***"})",
              R"({"name":"A","contentType":"t","byteCount":1,"role":"icon"})"})
            QVERIFY2(!json::decodeJson<GamepadAsset>(QByteArray(bad)).ok(), bad);
    }
};

// Creates a main() without an application object, which is enough as no test here needs an event
// loop. The moc include after it is required because the Q_OBJECT class is defined in a source
// file.
QTEST_APPLESS_MAIN(tst_GamepadAssetLibrary)
#include "tst_GamepadAssetLibrary.moc"

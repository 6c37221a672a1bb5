/*
 * Pins down the rules of the shared JSON helpers by running a small record through them in both
 * directions. Sample and its codec show how a type plugs in: the codec reads and writes fields by
 * key, and decodeJson and encodeJson wrap it and report failures as a Result. The slots cover
 * accepted and refused input, the exact compact output, repeated map keys, numbers JSON cannot
 * hold and the ranges of narrow integers.
 */
#include <QTest>
#include <cmath>

#include "protocol/GameButton.h"
#include "protocol/coding/JsonCoding.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {

// A small record exercising every rule the shared coding helpers promise.
struct Sample {
    // The one required field, which is why nearly every row below carries a count.
    qint64 count = 0;
    std::optional<QString> note;
    std::optional<double> ratio;
    std::optional<GameButton> button;
    std::optional<QUuid> id;
    // Stored in JSON as one flat array of alternating keys and values, not as an object.
    std::map<GameButton, QString> labels;
};

}  // namespace

// This specialization must come before the first use of decodeJson or encodeJson with Sample, as
// C++ requires.
template <>
struct tavelo::json::JsonCodec<Sample> {
    // Returns a plain Sample, so it has no way to hand back an error: a bad field throws
    // JsonDecodingError, and decodeJson turns that into a failed Result.
    static Sample decode(const QJsonValue& value, const JsonPath& path) {
        // Checks that the value is an object and keeps the path, so that errors can name the key
        // they came from.
        ObjectReader reader(value, path);
        Sample sample;
        sample.count = reader.required<qint64>(QLatin1StringView("count"));
        sample.note = reader.optional<QString>(QLatin1StringView("note"));
        sample.ratio = reader.optional<double>(QLatin1StringView("ratio"));
        sample.button = reader.optional<GameButton>(QLatin1StringView("button"));
        sample.id = reader.optional<QUuid>(QLatin1StringView("id"));
        // An absent key gives an empty map, which matches encode() leaving an empty map out.
        sample.labels = reader.valueOr<std::map<GameButton, QString>>(QLatin1StringView("labels"), {});
        return sample;
    }
    static QJsonValue encode(const Sample& sample) {
        ObjectWriter writer;
        writer.set(QLatin1StringView("count"), sample.count);
        writer.setOptional(QLatin1StringView("note"), sample.note);
        writer.setOptional(QLatin1StringView("ratio"), sample.ratio);
        writer.setOptional(QLatin1StringView("button"), sample.button);
        writer.setOptional(QLatin1StringView("id"), sample.id);
        if (!sample.labels.empty())
            writer.set(QLatin1StringView("labels"), sample.labels);
        return writer.take();
    }
};

class tst_JsonCoding : public QObject {
    Q_OBJECT

private slots:
    // Each fragment needs to occur somewhere in the error, so rows can pin the key, the reason or
    // both.
    void decodesAndRejects_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("errorFragment");  // empty: decodes

        QTest::newRow("minimal") << QByteArray(R"({"count":1})") << QString();
        QTest::newRow("null reads as absent")
            << QByteArray(R"({"count":1,"note":null,"button":null})") << QString();
        QTest::newRow("unknown keys ignored") << QByteArray(R"({"count":1,"whatever":[1,2]})") << QString();
        // What counts is the value and not the spelling: 5.0 passes as 5, while 1.5 below is
        // refused and not rounded.
        QTest::newRow("integral double is a whole number") << QByteArray(R"({"count":5.0})") << QString();
        QTest::newRow("lower-case uuid")
            << QByteArray(R"({"count":1,"id":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f"})") << QString();
        QTest::newRow("missing required")
            << QByteArray(R"({"note":"x"})") << QStringLiteral("count: required key is missing");
        QTest::newRow("fraction") << QByteArray(R"({"count":1.5})")
                                  << QStringLiteral("count: expected a whole number, found a fraction");
        QTest::newRow("integer as text")
            << QByteArray(R"({"count":"1"})") << QStringLiteral("count: expected a whole number, found text");
        // One more than the largest signed 64-bit number, 9223372036854775807.
        QTest::newRow("beyond 64 bits")
            << QByteArray(R"({"count":9223372036854775808})") << QStringLiteral("does not fit 64 bits");
        QTest::newRow("enum case differs") << QByteArray(R"({"count":1,"button":"Jump"})")
                                           << QStringLiteral("button: \"Jump\" is not a known value");
        // QUuid itself would accept the braces, so the codec has to be stricter than the Qt
        // parser.
        QTest::newRow("braced uuid") << QByteArray(
                                            R"({"count":1,"id":"{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}"})")
                                     << QStringLiteral("id: ");
        // 32 hex digits plus four zeros make 36 characters, the same length as the dashed form, so
        // a check of the length alone would not catch it.
        QTest::newRow("uuid without dashes")
            << QByteArray(R"({"count":1,"id":"E621E1F8C36C495A93FC0C247A3E6E5F0000"})")
            << QStringLiteral("is not a UUID");
        // A single element is a key without its value.
        QTest::newRow("odd map") << QByteArray(R"({"count":1,"labels":["jump"]})")
                                 << QStringLiteral("labels: expected alternating keys and values");
        QTest::newRow("map as object") << QByteArray(R"({"count":1,"labels":{"jump":"A"}})")
                                       << QStringLiteral("labels: expected an array, found an object");
        // The index counts array elements and not pairs: "jump" is 0, "A" is 1 and "nine" is 2.
        QTest::newRow("bad key in map") << QByteArray(R"({"count":1,"labels":["jump","A","nine","B"]})")
                                        << QStringLiteral("labels[2]: \"nine\" is not a known value");
        // At the top level there is no key to name, so the path reads "root".
        QTest::newRow("not an object")
            << QByteArray(R"([1])") << QStringLiteral("root: expected an object, found an array");
        // The bytes FF and FE never occur in UTF-8.
        QTest::newRow("invalid utf-8")
            << QByteArray("{\"count\":1,\"note\":\"\xff\xfe\"}") << QStringLiteral("not valid JSON");
        QTest::newRow("truncated") << QByteArray(R"({"count":)") << QStringLiteral("not valid JSON");
        // A double ends near 1.8e308, so the number is refused as a whole and does not turn into
        // infinity.
        QTest::newRow("huge exponent")
            << QByteArray(R"({"count":1,"ratio":1e400})") << QStringLiteral("not valid JSON");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("not valid JSON");
    }

    void decodesAndRejects() {
        QFETCH(QByteArray, json);
        QFETCH(QString, errorFragment);
        const Result<Sample> result = decodeJson<Sample>(json);
        if (errorFragment.isEmpty()) {
            QVERIFY2(result.ok(), qPrintable(result.error()));
        } else {
            QVERIFY(!result.ok());
            QVERIFY2(result.error().contains(errorFragment), qPrintable(result.error()));
        }
    }

    void roundTripsAndWritesCompactForm() {
        Sample sample;
        sample.count = -9007199254740993;  // not representable as a double: must stay exact
        sample.note = QStringLiteral("é \"quoted\"");
        sample.button = GameButton::custom8;
        // Given in lower case but written in upper case, as checked below.
        sample.id = QUuid::fromString(QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f"));
        // Listed with map first, yet "jump" is written first: the output follows the order of the
        // std::map keys, which keeps it the same from run to run.
        sample.labels = {{GameButton::map, QStringLiteral("M")}, {GameButton::jump, QStringLiteral("J")}};

        const Result<QByteArray> bytes = encodeJson(sample);
        QVERIFY(bytes.ok());
        // Compact form has no line breaks and no blank after a key's colon.
        QVERIFY(!bytes->contains("\n") && !bytes->contains("\": "));
        QVERIFY(bytes->contains(R"("id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F")"));
        QVERIFY(bytes->contains(R"("labels":["jump","J","map","M"])"));
        // An unset optional leaves its key out and is not written as null.
        QVERIFY(!bytes->contains("ratio"));

        const Result<Sample> back = decodeJson<Sample>(*bytes);
        QVERIFY(back.ok());
        QCOMPARE(back->count, sample.count);
        QCOMPARE(back->note, sample.note);
        QCOMPARE(back->button, sample.button);
        QCOMPARE(back->id, sample.id);
        QCOMPARE(back->labels, sample.labels);
    }

    void laterDuplicateKeyWinsInMaps() {
        const auto result = decodeJson<Sample>(R"({"count":1,"labels":["jump","A","jump","B"]})");
        QVERIFY(result.ok());
        QCOMPARE(result->labels.size(), std::size_t(1));
        // std::map::insert would keep "A", so the decoder has to overwrite the earlier value.
        QCOMPARE(result->labels.at(GameButton::jump), QStringLiteral("B"));
    }

    // JSON has no way to write NaN or infinity, and QJsonDocument would put null in their place.
    // Encoding fails instead, so the value is not lost unnoticed.
    void nonFiniteNumberFailsEncodingWithItsKey() {
        for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
            Sample sample;
            sample.ratio = bad;
            const Result<QByteArray> bytes = encodeJson(sample);
            QVERIFY(!bytes.ok());
            QCOMPARE(bytes.error(), QStringLiteral("ratio: not a finite number"));
        }
    }

    // Calls the codecs directly, so the exception itself can be seen and not the Result that
    // decodeJson would make of it.
    void narrowIntegersCheckTheirRange() {
        const JsonPath root;
        QCOMPARE(JsonCodec<quint16>::decode(QJsonValue(65535), root), quint16(65535));
        // 65536 must not wrap round to 0, nor -1 below to 255.
        QVERIFY_THROWS_EXCEPTION(JsonDecodingError, JsonCodec<quint16>::decode(QJsonValue(65536), root));
        QVERIFY_THROWS_EXCEPTION(JsonDecodingError, JsonCodec<quint8>::decode(QJsonValue(-1), root));
        // As a double this number would round up to 9223372036854775808, so the comparison also
        // shows that it stays an integer all the way.
        QCOMPARE(JsonCodec<quint64>::decode(QJsonValue(qint64(9223372036854775807)), root),
                 quint64(9223372036854775807ULL));
    }
};

QTEST_GUILESS_MAIN(tst_JsonCoding)
#include "tst_JsonCoding.moc"

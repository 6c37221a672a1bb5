/*
 * Checks how one setup is read from JSON, cleaned, written back and asked for the layout of an
 * orientation. The reading cases pass text or a JSON object to the decoder and look at the Result,
 * so a rejected setup shows as a failed Result and not as a half-filled one. The layout cases
 * build their documents with documentOn(), where the frame ID settles the orientation and the
 * accent colour serves as a marker that tells one document from another. The test class has no
 * fields and each slot builds its own setup, so the slots don't depend on the order they run in.
 */
#include <QJsonDocument>
#include <QTest>

#include "profiles/GamepadConfigurationProfile.h"
#include "profiles/GamepadConfigurationProfileWriting.h"

using namespace tavelo;
using namespace tavelo::json;

namespace {

// Starts from raw bytes, so a case covers the JSON parse as well as the rules for the fields.
// Check the Result before dereferencing it: QVERIFY leaves the slot on failure and so guards the
// lines after it.
Result<GamepadConfigurationProfile> decode(const QByteArray& text) {
    return json::decodeJson<GamepadConfigurationProfile>(text);
}

// The result is normalised last, after the frame and accent are set, so tests can compare it
// directly with a document the setup hands back, even where the setup normalises.
GamepadCustomization documentOn(const QString& frameID, GamepadAccentStyle accent) {
    GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
    document.deviceCanvas.frameID = frameID;
    document.accentStyle = accent;
    return document.normalized();
}

// The two IDs differ only in their orientation ending. The layout tests need that difference,
// because the setup works out from the document which side it belongs to.
const QString kPortraitFrame = QStringLiteral("iphone-17-pro-portrait");
const QString kLandscapeFrame = QStringLiteral("iphone-17-pro-landscape");

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table, and the slot of
// the same name without that ending then runs once per row.
class TestGamepadConfigurationProfile : public QObject {
    Q_OBJECT

private slots:
    void anEmptyObjectGetsEveryDefault() {
        // The default time comes from the clock and has no fixed value to compare with. Two
        // readings enclose the decode, and both ends count as valid because all three can fall in
        // the same millisecond.
        const qint64 before = SystemClock().millisecondsSince1970();
        const auto profile = decode("{}");
        const qint64 after = SystemClock().millisecondsSince1970();
        QVERIFY(profile);
        QVERIFY(!profile->id.isNull());
        QCOMPARE(profile->name, QStringLiteral("Untitled"));
        QCOMPARE(profile->customization, GamepadCustomization::defaultValue().normalized());
        QCOMPARE(profile->outputMode, GamepadProfileOutputMode::custom);
        QVERIFY(!profile->landscapeCustomization && !profile->portraitCustomization &&
                !profile->launchTarget);
        QVERIFY(profile->updatedAt >= before && profile->updatedAt <= after);
        // A second decode of the same text must give a different ID, so the default is made afresh
        // and isn't a constant shared by setups.
        QVERIFY(decode("{}")->id != profile->id);
    }

    // An explicit null takes the path of a missing key, for fields with a default as well as for
    // optional ones. A null output mode therefore becomes custom, while an unknown text there
    // fails the decode.
    void nullReadsAsAbsent() {
        const auto profile =
            decode(R"({"outputMode":null,"name":null,"launchTarget":null,"portraitCustomization":null})");
        QVERIFY(profile);
        QCOMPARE(profile->outputMode, GamepadProfileOutputMode::custom);
        QCOMPARE(profile->name, QStringLiteral("Untitled"));
        QVERIFY(!profile->launchTarget && !profile->portraitCustomization);
    }

    // An object without keys decodes, so in the rows that hold an object the failure can come only
    // from the one value given.
    void aWrongValueFailsTheWholeSetup_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("unknown output mode") << QByteArray(R"({"outputMode":"gamepad"})");
        QTest::newRow("output mode in capitals") << QByteArray(R"({"outputMode":"Keyboard"})");
        QTest::newRow("malformed id") << QByteArray(R"({"id":"not-a-uuid"})");
        // QUuid::fromString accepts braces, so this row fails only if the decoder checks the form
        // more strictly than Qt does.
        QTest::newRow("id in braces") << QByteArray(R"({"id":"{6F9619FF-8B86-D011-B42D-00C04FC964FF}"})");
        QTest::newRow("name as number") << QByteArray(R"({"name":7})");
        QTest::newRow("document as list") << QByteArray(R"({"customization":[]})");
        // The missing key is one level down. The setup's own time may be absent, but a launch
        // target without its time is an error, and that error takes the whole setup with it.
        QTest::newRow("launch target without time")
            << QByteArray(R"({"launchTarget":{"kind":"application","displayName":"A"}})");
        // 12.5 is a valid JSON number, so the decoder itself must refuse it instead of rounding to
        // a whole number.
        QTest::newRow("fractional time") << QByteArray(R"({"updatedAt":12.5})");
        QTest::newRow("not an object") << QByteArray(R"(["keyboard"])");
    }
    void aWrongValueFailsTheWholeSetup() {
        QFETCH(QByteArray, text);
        QVERIFY(!decode(text).ok());
    }

    // QUuid's own text form is lower case, so the upper case expected here must be produced by the
    // writer.
    void readsUuidsInEitherCaseAndWritesUpperCase() {
        const auto profile =
            decode(R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff","outputMode":"controller"})");
        QVERIFY(profile);
        QCOMPARE(profile->outputMode, GamepadProfileOutputMode::controller);
        const QJsonObject written = json::encodeJsonValue(*profile)->toObject();
        QCOMPARE(written.value(QStringLiteral("id")).toString(),
                 QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    }

    // Reading and normalising are separate steps: the stored name must come through unchanged, and
    // only normalized() cleans it. Three blanks trim to nothing and so become "Untitled".
    void namesAreKeptWhenReadAndCleanedWhenNormalised_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("normalized");
        QTest::newRow("three blanks") << QStringLiteral("   ") << QStringLiteral("Untitled");
        QTest::newRow("word in blanks and a line break")
            << QStringLiteral(" \n Racing \t") << QStringLiteral("Racing");
        QTest::newRow("empty") << QString() << QStringLiteral("Untitled");
        // Only the ends may be trimmed. Collapsing inner blanks, as QString::simplified() does,
        // would break this row.
        QTest::newRow("inner blanks stay") << QStringLiteral("Two  Words") << QStringLiteral("Two  Words");
    }
    void namesAreKeptWhenReadAndCleanedWhenNormalised() {
        QFETCH(QString, stored);
        QJsonObject object;
        object.insert(QStringLiteral("name"), stored);
        const auto profile = json::decodeJsonValue<GamepadConfigurationProfile>(object);
        QVERIFY(profile);
        QCOMPARE(profile->name, stored);
        // QTEST takes the expected value from the named column of the current row, so that column
        // needs no QFETCH.
        QTEST(profile->normalized().name, "normalized");
    }

    void writesOptionalKeysOnlyWhenPresent() {
        GamepadConfigurationProfile profile;
        profile.name = QStringLiteral("Plain");
        QStringList keys = json::encodeJsonValue(profile)->toObject().keys();
        // QJsonObject returns its keys sorted, hence the alphabetical list. Comparing the full
        // list also catches a key that shouldn't be there, such as an optional one written as
        // null.
        QCOMPARE(keys,
                 (QStringList{QStringLiteral("customization"), QStringLiteral("id"), QStringLiteral("name"),
                              QStringLiteral("outputMode"), QStringLiteral("updatedAt")}));

        profile.portraitCustomization = GamepadCustomization::makeDefaultKeypad();
        // A default-built target is enough: the key depends on whether the optional is set, not on
        // what the target contains.
        profile.launchTarget = GamepadProfileLaunchTarget{};
        keys = json::encodeJsonValue(profile)->toObject().keys();
        QVERIFY(keys.contains(QStringLiteral("portraitCustomization")));
        QVERIFY(keys.contains(QStringLiteral("launchTarget")));
        QVERIFY(!keys.contains(QStringLiteral("landscapeCustomization")));
    }

    // What is written reads back as the same normalised setup, documents and all.
    void aNormalisedSetupSurvivesARoundTrip() {
        GamepadConfigurationProfile profile;
        profile.name = QStringLiteral("Shooter");
        profile.customization = documentOn(kLandscapeFrame, GamepadAccentStyle::blue);
        profile.customization.addJoystick(QUuid::createUuid());
        profile.portraitCustomization = documentOn(kPortraitFrame, GamepadAccentStyle::pink);
        profile.outputMode = GamepadProfileOutputMode::controller;
        GamepadProfileLaunchTarget target;
        target.displayName = QStringLiteral(" Game ");
        target.attachedAt = 5;
        profile.launchTarget = target;
        // Too large for 32 bits, and the final 1 would be lost if the time were rounded to
        // seconds.
        profile.updatedAt = 1'700'000'000'001;
        // Documents are written normalised, so a setup that wasn't normalised first could differ
        // from its reread copy without any error in the coding.
        profile = profile.normalized();
        const auto reread = decode(*json::encodeJson(profile));
        QVERIFY(reread);
        QCOMPARE(*reread, profile);
    }

    void variantsShowTheMainColourScheme() {
        GamepadConfigurationProfile profile;
        profile.customization = documentOn(kLandscapeFrame, GamepadAccentStyle::blue);
        profile.customization.colorSchemePreference = GamepadColorSchemePreference::light;

        // With no portrait variant stored, the main document is returned, although its frame is a
        // landscape one.
        QCOMPARE(profile.customizationForOrientation(GamepadEditorDeviceOrientation::portrait),
                 profile.customization.normalized());

        // The variant is pink and dark, the main document blue and light. The result must be pink
        // and light: the accent comes from the variant, the colour scheme from the main document.
        GamepadCustomization portrait = documentOn(kPortraitFrame, GamepadAccentStyle::pink);
        portrait.colorSchemePreference = GamepadColorSchemePreference::dark;
        profile.portraitCustomization = portrait;
        const auto shown = profile.customizationForOrientation(GamepadEditorDeviceOrientation::portrait);
        QCOMPARE(shown.colorSchemePreference, GamepadColorSchemePreference::light);
        QCOMPARE(shown.accentStyle, GamepadAccentStyle::pink);
        QVERIFY(profile.hasCustomizationForOrientation(GamepadEditorDeviceOrientation::portrait));
        // Only a stored variant counts here. The main document sits on a landscape frame, yet the
        // answer for landscape is false.
        QVERIFY(!profile.hasCustomizationForOrientation(GamepadEditorDeviceOrientation::landscape));
    }

    // The portrait layout exists at first only as the main document. Storing a landscape one must
    // save it as the portrait variant before the main document is replaced, or it would be lost.
    void storingALayoutKeepsThePreviousOrientationsLayout() {
        GamepadConfigurationProfile profile;
        const GamepadCustomization oldPortrait = documentOn(kPortraitFrame, GamepadAccentStyle::pink);
        profile.customization = oldPortrait;
        profile.updatedAt = 99;

        const GamepadCustomization first = documentOn(kLandscapeFrame, GamepadAccentStyle::blue);
        profile.setCustomizationForOrientation(first, GamepadEditorDeviceOrientation::landscape);
        QCOMPARE(profile.portraitCustomization, oldPortrait);
        QCOMPARE(profile.landscapeCustomization, first);
        QCOMPARE(profile.customization, first);

        // The main document is now landscape, so this second store must leave the portrait variant
        // alone. Saving the old main document there again would replace the pink layout with the
        // blue one.
        const GamepadCustomization second = documentOn(kLandscapeFrame, GamepadAccentStyle::green);
        profile.setCustomizationForOrientation(second, GamepadEditorDeviceOrientation::landscape);
        QCOMPARE(profile.portraitCustomization, oldPortrait);
        QCOMPARE(profile.landscapeCustomization, second);
        // The time survives both stores, so a caller that wants a new one has to set it.
        QCOMPARE(profile.updatedAt, 99);
    }

    void storingInTheSameOrientationWritesNoOtherVariant() {
        GamepadConfigurationProfile profile;
        profile.customization = documentOn(kLandscapeFrame, GamepadAccentStyle::pink);
        profile.setCustomizationForOrientation(documentOn(kLandscapeFrame, GamepadAccentStyle::blue),
                                               GamepadEditorDeviceOrientation::landscape);
        // The old main document had the same orientation, so it is simply replaced and must not
        // turn up as a portrait variant.
        QVERIFY(!profile.portraitCustomization);
        QCOMPARE(profile.landscapeCustomization->accentStyle, GamepadAccentStyle::blue);
    }

    // A setup writes every document normalised, whether it holds it normalised or not, and a caller
    // writing the documents itself gets the same bytes.
    void documentsAreWrittenNormalised_data() {
        QTest::addColumn<QByteArray>("json");
        // Already normalised input shows that normalising a second time on writing changes
        // nothing.
        QTest::newRow("normalised") << compactJson(
            JsonCodec<GamepadCustomization>::encode(documentOn(kPortraitFrame, GamepadAccentStyle::pink)));
        QTest::newRow("untrimmed labels, no elements")
            << QByteArray(R"({"labelOverrides": ["jump", " Fire ", "dash", ""],
                "deviceCanvas": {"frameID": "  iPhone 16 Plus portrait "}})");
    }
    void documentsAreWrittenNormalised() {
        QFETCH(QByteArray, json);
        const Result<GamepadCustomization> stored = json::decodeJson<GamepadCustomization>(json);
        QVERIFY(stored);
        GamepadConfigurationProfile profile;
        // The blanks around the name are deliberate: the written name must still have them, which
        // shows that writing normalises the documents but not the name.
        profile.name = QStringLiteral(" Racing ");
        profile.customization = *stored;
        profile.landscapeCustomization = *stored;
        profile.portraitCustomization = *stored;
        const QJsonObject written = JsonCodec<GamepadConfigurationProfile>::encode(profile).toObject();
        const QByteArray normalised =
            compactJson(JsonCodec<GamepadCustomization>::encode(stored->normalized()));
        for (const char* key : {"customization", "landscapeCustomization", "portraitCustomization"})
            QCOMPARE(compactJson(written.value(QLatin1StringView(key))), normalised);
        QCOMPARE(written.value(u"name").toString(), profile.name);

        int documentsWritten = 0;
        // The callback encodes each document in place of the setup's own writer and does the
        // normalising itself. Equal bytes show that both ways agree, and the count of 3 that each
        // of the three documents is passed once.
        const QJsonValue byCaller =
            encodeGamepadConfigurationProfile(profile, [&](const GamepadCustomization& document) {
                ++documentsWritten;
                return JsonCodec<GamepadCustomization>::encode(document.normalized());
            });
        QCOMPARE(compactJson(byCaller), compactJson(written));
        QCOMPARE(documentsWritten, 3);
    }

    void equalityComparesTheTimeToo() {
        GamepadConfigurationProfile a;
        a.name = QStringLiteral("A");
        // A copy shares the ID and all other values, so the one millisecond added below is the
        // only difference.
        GamepadConfigurationProfile b = a;
        QCOMPARE(a, b);
        b.updatedAt = a.updatedAt + 1;
        QVERIFY(!(a == b));
    }

    // Matching is case-sensitive, and a miss gives nullopt, not a default mode. The display name
    // "Controller" differs from the stored text "controller", so display text can't be read back
    // as a mode.
    void outputModesReadOnlyTheirExactText() {
        QCOMPARE(enumFromRawValue<GamepadProfileOutputMode>(u"custom"), GamepadProfileOutputMode::custom);
        QCOMPARE(enumFromRawValue<GamepadProfileOutputMode>(u"Custom"), std::nullopt);
        QCOMPARE(displayName(GamepadProfileOutputMode::controller), QStringLiteral("Controller"));
    }
};

// Supplies a main() with a QCoreApplication, so the tests run without a display. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGamepadConfigurationProfile)
#include "tst_GamepadConfigurationProfile.moc"

/*
 * Checks the keypad template that the generator has built in for one game. Names go through
 * builtInProfile, which gives a result just for a match, while builtInTemplateProfile returns the
 * template for an arbitrary name. The tests pin the key bindings, the theme laid over the
 * template's own layout and the four custom buttons, then send the profile through the
 * configuration file and back. One fixed clock serves them all, so timestamps can be compared
 * exactly.
 */
#include <QTest>

#include "model/style/GamepadThemePreset.h"
#include "profiles/TaveloKeypadConfigurationJSONDocument.h"
#include "profiles/generator/GameKeypadGenerator.h"

using namespace tavelo;

namespace {

const ManualClock kClock(1'765'000'000'000);

// Returns the first custom button mapped to the given button, or null if there is none. The
// pointer leads into the result passed in, so that result must outlive it and must not be a
// temporary.
const GamepadCustomButton* customOn(const GeneratedGameKeypadProfile& result, GameButton button) {
    for (const GamepadCustomButton& custom : result.profile.customization.customButtons) {
        if (custom.mappedButton == button)
            return &custom;
    }
    return nullptr;
}

}  // namespace

class tst_GameKeypadBuiltInTemplate : public QObject {
    Q_OBJECT

private slots:
    // Case, a hyphen in place of the space and surrounding whitespace make no difference, and one
    // misspelling is accepted. An extra word is enough to refuse the name, so a plain search for
    // the title inside the text would not do.
    void nameMatching_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("title") << QStringLiteral("Hollow Knight") << true;
        QTest::newRow("capitals with a hyphen") << QStringLiteral("HOLLOW-KNIGHT") << true;
        QTest::newRow("lower case with spaces around") << QStringLiteral("  hollow knight \n") << true;
        QTest::newRow("misspelt") << QStringLiteral("Holy Night") << true;
        QTest::newRow("another word") << QStringLiteral("Hollow Knight Silksong") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("blank") << QStringLiteral("   ") << false;
    }
    void nameMatching() {
        QFETCH(QString, name);
        QFETCH(bool, matches);
        const auto result = GameKeypadGenerator::builtInProfile(name, kClock);
        QCOMPARE(result.has_value(), matches);
        if (!matches)
            return;
        // The requested name is stored trimmed here, in contrast to GameKeypadGenerator::profile,
        // which keeps the spaces of the requested text.
        QCOMPARE(result->requestedGameName, name.trimmed());
        QCOMPARE(result->resolvedGameName, QStringLiteral("Hollow Knight"));
        QCOMPARE(result->profile.name, QStringLiteral("Hollow Knight"));
    }

    void keyBindingsFollowTheGamesDefaults() {
        const GeneratedGameKeypadProfile result =
            *GameKeypadGenerator::builtInProfile(QStringLiteral("Hollow Knight"), kClock);
        const std::pair<GameButton, const char*> expected[] = {
            {GameButton::up, "UpArrow"},     {GameButton::down, "DownArrow"},
            {GameButton::left, "LeftArrow"}, {GameButton::right, "RightArrow"},
            {GameButton::jump, "Z"},         {GameButton::attack, "X"},
            {GameButton::dash, "C"},         {GameButton::focus, "A"},
            {GameButton::map, "Tab"},        {GameButton::pause, "Escape"},
            {GameButton::custom5, "F"},      {GameButton::custom6, "D"},
            {GameButton::custom7, "S"},      {GameButton::custom8, "I"},
        };
        // With the sizes equal and each expected button found below, no further binding can be
        // present. at() throws on a missing button instead of adding one.
        QCOMPARE(result.keyBindings.size(), std::size(expected));
        for (const auto& [button, key] : expected) {
            QCOMPARE(result.keyBindings.at(button).key, QString::fromLatin1(key));
            QVERIFY(result.keyBindings.at(button).modifiers.empty());
        }
        QCOMPARE(result.confidence, GeneratedKeypadConfidence::high);
        QCOMPARE(result.notes.size(), std::size_t(3));
        QVERIFY(result.source.startsWith(QLatin1StringView("Built-in Hollow Knight")));
        QCOMPARE(result.profile.outputMode, GamepadProfileOutputMode::keyboard);
    }

    void theKeypadHoldsTenBuiltInAndFourCustomButtonsInTheTheme() {
        // The name "x" matches no game, yet a full result comes back, because this call does not
        // depend on the name.
        const GeneratedGameKeypadProfile result =
            GameKeypadGenerator::builtInTemplateProfile(QStringLiteral("x"), kClock);
        const GamepadCustomization& document = result.profile.customization;
        QCOMPARE(document.controlScale, GamepadControlScale::compact);
        QCOMPARE(document.colorSchemePreference, GamepadColorSchemePreference::dark);
        QCOMPARE(document.styleLibrary, makeCavernGlowStyleLibrary());
        QCOMPARE(document.updatedAt, kClock.millisecondsSince1970());

        for (const GameButton button : GamepadCustomization::builtInButtons())
            QVERIFY(!document.layout(button).isHidden);
        // focus carries a token of the theme but still has a position and a label of its own.
        const GamepadButtonCustomization focus = document.layout(GameButton::focus);
        QCOMPARE(*focus.styleID, QStringLiteral("cavern-soul"));
        QCOMPARE(*focus.accentStyle, GamepadAccentStyle::blue);
        QCOMPARE(*focus.centerX, 0.84);
        QCOMPARE(document.labelOverride(GameButton::focus), std::optional(QStringLiteral("Soul")));
        const GamepadButtonCustomization up = document.layout(GameButton::up);
        QCOMPARE(*up.cornerRadius, 8.0);  // the template's own radius survives the theme
        QCOMPARE(up.shadowStrength, 1.15);
        QCOMPARE(document.layout(GameButton::map).shadowStrength, 1.15);  // raised from 0.75
        QCOMPARE(*document.layout(GameButton::dash).accentStyle, GamepadAccentStyle::purple);

        QCOMPARE(document.customButtons.size(), std::size_t(4));
        // Each token is the style identifier expected on that custom button.
        const std::pair<GameButton, const char*> tokens[] = {{GameButton::custom5, "cavern-soul"},
                                                             {GameButton::custom6, "cavern-nail"},
                                                             {GameButton::custom7, "cavern-dash"},
                                                             {GameButton::custom8, "cavern-parchment"}};
        for (const auto& [button, token] : tokens) {
            const GamepadCustomButton* custom = customOn(result, button);
            // QVERIFY leaves the test on failure, so the dereferences below are reached only with
            // a button found.
            QVERIFY(custom);
            QCOMPARE(custom->controlKind, GamepadCustomControlKind::button);
            QCOMPARE(*custom->layout.styleID, QString::fromLatin1(token));
            QCOMPARE(*custom->layout.shape, GamepadButtonShapeStyle::capsule);
        }
        QCOMPARE(customOn(result, GameButton::custom7)->label, QStringLiteral("Super Dash"));
        // custom5 shares its token with focus and has the same blue accent, while custom7 has the
        // monochrome one.
        QCOMPARE(*customOn(result, GameButton::custom5)->layout.accentStyle, GamepadAccentStyle::blue);
        QCOMPARE(*customOn(result, GameButton::custom7)->layout.accentStyle, GamepadAccentStyle::monochrome);
        QVERIFY(document.designMetadata && document.designMetadata->notes);
    }

    void templateIsAFixedPointAndSurvivesTheConfigurationFile() {
        const GeneratedGameKeypadProfile result =
            GameKeypadGenerator::builtInTemplateProfile(QStringLiteral("x"), kClock);
        // Normalising the finished profile must change nothing. Otherwise a later step that
        // normalises would alter the profile, and the comparison after reading the file back could
        // fail.
        QCOMPARE(result.profile.normalized(), result.profile);
        // The fixed clock goes into both the export and the reading, so neither step brings the
        // current time into the comparison.
        const TaveloKeypadConfigurationExport exported = TaveloKeypadConfigurationExport::make(
            QString(TaveloKeypadConfigurationExport::schemaIdentifier),
            TaveloKeypadConfigurationExport::currentVersion, kClock.millisecondsSince1970(), {result.profile},
            result.profile.id, result.profile.id, kClock);
        const auto data = TaveloKeypadConfigurationJSONDocument(exported).fileData();
        QVERIFY2(data, qPrintable(data.error()));
        const auto reread = TaveloKeypadConfigurationJSONDocument::fromData(*data, kClock);
        QVERIFY2(reread, qPrintable(reread.error()));
        // Whole profiles are compared, so a field that the file format drops or rounds makes this
        // fail.
        QCOMPARE(reread->exportValue().profiles.front(), result.profile);
    }
};

QTEST_GUILESS_MAIN(tst_GameKeypadBuiltInTemplate)
#include "tst_GameKeypadBuiltInTemplate.moc"

/*
 * Tests how the list of setups, its active and default identifiers and the last keypad layout are
 * stored in a settings folder and read back. Most tests seed the folder with hand-made JSON, load
 * or save through the persistence class, and compare the resulting state or the file's bytes. Each
 * test and each data row starts on a fresh temporary folder, and a manual clock makes new time
 * stamps predictable. Warnings must be announced before the call that raises them. Failures come
 * from broken records, an injected write fault, a path that is no folder, or a small full disk.
 */
#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>

#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "profiles/templates/GamepadControllerTemplate.h"
#include "support/SmallFileSystem.h"

using namespace tavelo;

namespace {

using Persistence = GamepadConfigurationProfilePersistence;

// The first two identifiers belong to setups the tests store. The third is never given to a setup,
// so it stands for an active or default identifier that names nothing.
const QUuid kFirst(QStringLiteral("11111111-1111-1111-1111-111111111111"));
const QUuid kSecond(QStringLiteral("22222222-2222-2222-2222-222222222222"));
const QUuid kMissing(QStringLiteral("99999999-9999-9999-9999-999999999999"));

// Two documents made here differ only in their accent, so a test can tell by colour alone which
// document ended up in which setup. They are normalised to compare equal to what a load returns.
GamepadCustomization accented(GamepadAccentStyle accent) {
    GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
    document.accentStyle = accent;
    return document.normalized();
}

// The stamp of 1000 is far from the test clock's 1700000000000, so a test can see whether a load
// stamped the setup anew. The name is kept as given, which lets tests store padded or blank ones.
GamepadConfigurationProfile setup(const QUuid& id, const QString& name, GamepadAccentStyle accent) {
    GamepadConfigurationProfile profile;
    profile.id = id;
    profile.name = name;
    profile.customization = accented(accent);
    profile.outputMode = GamepadProfileOutputMode::controller;
    profile.updatedAt = 1000;
    return profile;
}

// Gives the setup as an object, so a test can spoil one field of an otherwise sound setup before
// storing it.
QJsonObject setupObject(const GamepadConfigurationProfile& profile) {
    return json::encodeJsonValue(profile)->toObject();
}

// An identifier that is not given leaves its key out altogether. A missing key and a key that
// names no setup are separate cases for the loader, and the tests cover both.
QByteArray storeText(const QJsonArray& profiles, std::optional<QUuid> active = {},
                     std::optional<QUuid> fallback = {}) {
    QJsonObject object;
    object.insert(QStringLiteral("profiles"), profiles);
    if (active)
        object.insert(QStringLiteral("activeProfileID"), json::uuidText(*active));
    if (fallback)
        object.insert(QStringLiteral("defaultProfileID"), json::uuidText(*fallback));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QStringList namesOf(const std::vector<GamepadConfigurationProfile>& profiles) {
    QStringList names;
    for (const auto& profile : profiles)
        names.append(profile.name);
    return names;
}

}  // namespace

// The macro specialises a Qt template and so has to stand outside any namespace, which is why the
// types are written in full. They are used as data columns further down.
Q_DECLARE_METATYPE(tavelo::GamepadAccentStyle)
Q_DECLARE_METATYPE(std::optional<tavelo::GamepadAccentStyle>)

class TestGamepadConfigurationProfilePersistence : public QObject {
    Q_OBJECT

private:
    // Optional so that init() can build both anew for each run. The settings are declared after
    // the folder and so are destroyed before it, while their directory still exists.
    std::optional<QTemporaryDir> m_folder;
    std::optional<UserDefaults> m_defaults;
    // Stands still unless a test moves it, so a fresh stamp can be compared for equality with what
    // the clock reads.
    ManualClock m_clock{1'700'000'000'000};

    // Each call gives a new object without memory of earlier writes, as at a start. It still works
    // on the settings in m_defaults: a write fault or observer set there later reaches it. Tests
    // about what a store remembers between saves hold on to one object instead.
    Persistence store() { return Persistence(*m_defaults, m_clock); }
    // Goes past the persistence class, so none of its list rules touch what is stored. This is how
    // broken, duplicated or dangling content gets in.
    void storeRaw(const QByteArray& data) { QVERIFY(m_defaults->setData(Persistence::profilesKey, data)); }
    // The bytes of the one file kept aside in the folder; none when nothing was.
    std::optional<QByteArray> kept() const {
        const QStringList names =
            QDir(m_folder->path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
        // Two or more kept files also answer with nothing, so a comparison with expected bytes
        // proves at the same time that just one copy was made.
        if (names.size() != 1)
            return std::nullopt;
        QFile file(m_folder->path() + u'/' + names.front());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        return file.readAll();
    }
    // Reads the settings file itself and not the value inside it, because an unreadable store is
    // kept aside as a whole file. A missing file gives an empty array.
    QByteArray fileBytes(QLatin1StringView key) const {
        QFile file(m_defaults->filePath(QString(key)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Has to run before the call that warns. Qt Test fails the test if the announced message does
    // not come, so this both silences the warning and demands it. The start is anchored, which
    // tells a notice about some setups from one about the whole list.
    static void expectNotice(const char* start) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^") + QLatin1StringView(start) +
                                                              QStringLiteral(" could not be read\\. ")));
    }

    // What holds for a loaded state whatever was stored: at least one setup, no identifier twice,
    // each setup already in normal form, and an active and a default identifier that both name a
    // setup in the list. A failed check leaves this helper only; the calling test goes on.
    void checkInvariants(const Persistence::LoadedState& state) {
        QVERIFY(!state.profiles.empty());
        std::set<QUuid> seen;
        for (const auto& profile : state.profiles) {
            // The insertion reports false for an identifier already in the set, which is how a
            // duplicate shows.
            QVERIFY(seen.insert(profile.id).second);
            QCOMPARE(profile.normalized(), profile);
        }
        QVERIFY(state.activeProfile());
        QVERIFY(state.defaultProfile());
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // another's files. The folder comes first because the settings are built on its path.
    void init() {
        m_folder.emplace();
        m_defaults.emplace(m_folder->path());
    }

    // A layout can exist without a list. It must not be lost then, so it becomes the document of
    // the active starter setup, which is the default as well.
    void withoutAStoreTheStarterListHoldsTheLayout() {
        const auto state = store().load(accented(GamepadAccentStyle::pink));
        checkInvariants(state);
        QCOMPARE(state.profiles.size(), GamepadStarterSetups::starterSetupCount());
        QCOMPARE(state.activeProfile()->name, QStringLiteral("Current Setup"));
        QCOMPARE(state.activeProfileID, state.defaultProfileID);
        QCOMPARE(state.activeProfile()->customization, accented(GamepadAccentStyle::pink));
        // Loading writes nothing.
        QVERIFY(!m_defaults->contains(Persistence::profilesKey));
        QVERIFY(!kept());
    }

    // The second setup is active and stored green; loading with pink recolours and stamps that one
    // alone. The first stays blue with its stamp of 1000, and the default identifier is left as it
    // was.
    void theLayoutGoesIntoTheStoredActiveSetup() {
        storeRaw(storeText({setupObject(setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue)),
                            setupObject(setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green))},
                           kSecond, kFirst));
        const auto state = store().load(accented(GamepadAccentStyle::pink));
        checkInvariants(state);
        QCOMPARE(namesOf(state.profiles), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
        QCOMPARE(state.activeProfileID, kSecond);
        QCOMPARE(state.defaultProfileID, kFirst);
        QCOMPARE(state.activeProfile()->customization, accented(GamepadAccentStyle::pink));
        QCOMPARE(state.activeProfile()->updatedAt, m_clock.millisecondsSince1970());
        QCOMPARE(state.profiles.front().customization, accented(GamepadAccentStyle::blue));
        QCOMPARE(state.profiles.front().updatedAt, 1000);
        // A last layout that is the document the setup holds already stamps it all the same.
        QVERIFY(m_clock.millisecondsSince1970() != 1000);
        // The load above wrote nothing, so green is still what the store holds for the active
        // setup.
        const auto same = store().load(accented(GamepadAccentStyle::green));
        QCOMPARE(same.activeProfile()->customization, accented(GamepadAccentStyle::green));
        QCOMPARE(same.activeProfile()->updatedAt, m_clock.millisecondsSince1970());
    }

    // A load tells whether the store holds the list it gives: only then has a start nothing to write back.
    // The active setup's stamp alone does not count.
    void aLoadTellsWhetherTheStoreHoldsItsList_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<std::optional<GamepadAccentStyle>>("lastLayout");
        QTest::addColumn<bool>("differs");
        // Whether a start reads the active setup alone (and leaves the others to this load).
        QTest::addColumn<bool>("startsAlone");
        // The same two setups each time, blue then green, so the rows built with it vary only in
        // the identifiers and the last layout.
        const auto both = [](std::optional<QUuid> active, std::optional<QUuid> fallback) {
            return QString::fromLatin1(
                storeText({setupObject(setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue)),
                           setupObject(setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green))},
                          active, fallback));
        };
        const std::optional<GamepadAccentStyle> none;
        // Nothing would have to be written back, yet the start may not read one setup alone,
        // because active and default are different setups.
        QTest::newRow("as stored") << both(kSecond, kFirst) << none << false << false;
        QTest::newRow("the last layout the active setup holds")
            << both(kSecond, kFirst) << std::optional(GamepadAccentStyle::green) << false << false;
        // Pink replaces the active setup's green, so the loaded list no longer matches the stored
        // one.
        QTest::newRow("another last layout")
            << both(kSecond, kFirst) << std::optional(GamepadAccentStyle::pink) << true << false;
        // This row and the next two store an identifier that is absent or names no setup. The load
        // has to choose one, and the choice itself is a difference from the store.
        QTest::newRow("the active setup missing") << both(kMissing, kFirst) << none << true << false;
        QTest::newRow("no active identifier") << both({}, kFirst) << none << true << false;
        QTest::newRow("the default missing") << both(kSecond, kMissing) << none << true << false;
        // The case the short start is for: one setup is both active and default, and no other
        // layout has to go into it.
        QTest::newRow("one setup active and default") << both(kSecond, kSecond) << none << false << true;
        QTest::newRow("active and default holding the last layout")
            << both(kSecond, kSecond) << std::optional(GamepadAccentStyle::green) << false << true;
        // The identifiers would allow a short start, but pink has to go into a green setup. That
        // changes the list, so the whole load is needed.
        QTest::newRow("active and default, another last layout")
            << both(kSecond, kSecond) << std::optional(GamepadAccentStyle::pink) << true << false;
        // Empty text tells the test body to store nothing at all.
        QTest::newRow("nothing stored") << QString() << none << true << false;
        // What the list rules change in a decoded list counts; its documents come normalised already.
        const auto listOf = [](const std::vector<GamepadConfigurationProfile>& setups) {
            QJsonArray array;
            for (const auto& each : setups)
                array.append(setupObject(each));
            // Active and default alike, so only the rules keep a start from reading the active setup alone.
            return QString::fromLatin1(storeText(array, kSecond, kSecond));
        };
        // The name loads as "One", which is not what the store holds.
        QTest::newRow("a name the rules trim")
            << listOf({setup(kFirst, QStringLiteral(" One "), GamepadAccentStyle::blue),
                       setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green)})
            << none << true << false;
        QTest::newRow("a blank name")
            << listOf({setup(kFirst, QStringLiteral("  "), GamepadAccentStyle::blue),
                       setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green)})
            << none << true << false;
        // The third setup repeats the first one's identifier and is dropped on loading, so three
        // stored setups become two.
        QTest::newRow("an identifier twice")
            << listOf({setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue),
                       setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green),
                       setup(kFirst, QStringLiteral("Three"), GamepadAccentStyle::pink)})
            << none << true << false;
    }
    void aLoadTellsWhetherTheStoreHoldsItsList() {
        QFETCH(QString, stored);
        QFETCH(std::optional<GamepadAccentStyle>, lastLayout);
        QFETCH(bool, differs);
        QFETCH(bool, startsAlone);
        if (!stored.isEmpty())
            storeRaw(stored.toLatin1());
        // No accent means no last layout, which is not the same as a layout holding the default
        // document.
        const std::optional<GamepadCustomization> layout =
            lastLayout ? std::optional(accented(*lastLayout)) : std::nullopt;
        // Read first: a start reads it before the whole list.
        const auto start = store().loadStartSetup(layout);
        const auto state = store().load(layout);
        QCOMPARE(state.differsFromStore, differs);
        // The stamp is renewed whenever a layout is given, also in the rows where nothing else
        // changes and differsFromStore stays false.
        if (lastLayout)
            QCOMPARE(state.activeProfile()->updatedAt, m_clock.millisecondsSince1970());
        // What the start reads alone is what the whole load makes of the list.
        QCOMPARE(start.has_value(), startsAlone);
        // When the short start answers, it must agree with the full load in the whole active
        // setup, stamp included, and must know as many names as the list has setups. Otherwise the
        // state would jump once the full list arrives.
        if (start) {
            QCOMPARE(start->start, *state.activeProfile());
            QCOMPARE(state.defaultProfileID, state.activeProfileID);
            QCOMPARE(start->names.size(), state.profiles.size());
        }
    }

    // A missing key is treated more simply than an identifier that names nothing: the first setup
    // becomes active and takes the pink layout, and no new setup is made.
    void withoutAnActiveIdentifierTheFirstSetupTakesTheLayout() {
        storeRaw(storeText({setupObject(setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue))}));
        const auto state = store().load(accented(GamepadAccentStyle::pink));
        QCOMPARE(state.activeProfileID, kFirst);
        QCOMPARE(state.defaultProfileID, kFirst);
        QCOMPARE(state.profiles.front().customization, accented(GamepadAccentStyle::pink));
        QCOMPARE(state.profiles.front().updatedAt, m_clock.millisecondsSince1970());
    }

    // The stored default survives only if it names a setup in the list. In the other two rows it
    // follows the newly created active setup.
    void aMissingActiveSetupGetsANewCurrentSetup_data() {
        QTest::addColumn<std::optional<QUuid>>("storedDefault");
        QTest::addColumn<bool>("defaultStays");
        QTest::newRow("default names a setup") << std::optional(kFirst) << true;
        QTest::newRow("default names none") << std::optional(kMissing) << false;
        QTest::newRow("no default") << std::optional<QUuid>() << false;
    }
    // The stored active identifier names no setup, so the pink layout has no home. Putting it into
    // "One" could overwrite that setup's own document, so a new setup is placed at the front to
    // hold it.
    void aMissingActiveSetupGetsANewCurrentSetup() {
        QFETCH(std::optional<QUuid>, storedDefault);
        QFETCH(bool, defaultStays);
        storeRaw(storeText({setupObject(setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue))},
                           kMissing, storedDefault));
        const auto state = store().load(accented(GamepadAccentStyle::pink));
        checkInvariants(state);
        QCOMPARE(namesOf(state.profiles),
                 (QStringList{QStringLiteral("Current Setup"), QStringLiteral("One")}));
        // The new setup starts in keyboard mode, while those made by setup() use controller mode,
        // so the check also shows that it was not copied from "One".
        const auto& created = state.profiles.front();
        QCOMPARE(state.activeProfileID, created.id);
        QCOMPARE(created.outputMode, GamepadProfileOutputMode::keyboard);
        QCOMPARE(created.customization, accented(GamepadAccentStyle::pink));
        QCOMPARE(state.defaultProfileID, defaultStays ? kFirst : created.id);
    }

    // The earlier entry with an identifier wins and the order of the rest stays: Two, One, Again
    // becomes Two, One.
    void laterDuplicatesAreDropped() {
        auto again = setup(kFirst, QStringLiteral("Again"), GamepadAccentStyle::green);
        storeRaw(storeText(
            {setupObject(setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::blue)),
             setupObject(setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue)), setupObject(again)},
            kSecond));
        const auto state = store().load(std::nullopt);
        QCOMPARE(namesOf(state.profiles), (QStringList{QStringLiteral("Two"), QStringLiteral("One")}));
    }

    // One setup that cannot be read must not cost the user every other setup.
    void anUnreadableSetupIsSkippedAndTheOriginalKept() {
        // A sound setup with a single value the decoder rejects, so the skip can be put down to
        // that field alone.
        QJsonObject broken = setupObject(setup(kSecond, QStringLiteral("Broken"), GamepadAccentStyle::green));
        broken.insert(QStringLiteral("outputMode"), QStringLiteral("hologram"));
        const QByteArray stored = storeText(
            {setupObject(setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue)), broken}, kFirst);
        storeRaw(stored);
        // Taken before the load, as the reference for the copy that the load sets aside.
        const QByteArray file = fileBytes(Persistence::profilesKey);
        expectNotice("Some of your setups");
        const auto state = store().load(accented(GamepadAccentStyle::pink));
        checkInvariants(state);
        QCOMPARE(namesOf(state.profiles), QStringList{QStringLiteral("One")});
        QCOMPARE(kept(), file);
        // The ending tells the user that only part of the list was lost.
        QVERIFY(m_defaults->unreadableNotices().front().text.endsWith(
            QStringLiteral("; the others are loaded.")));
    }

    // Five ways to have no usable setup: the only one is unreadable, the list is missing, it is an
    // object, the text is cut short, or the top level is an array. They share one outcome.
    void aStoreWithNothingUsableLoadsTheStarterListAndIsKept_data() {
        QTest::addColumn<QByteArray>("stored");
        QJsonObject broken = setupObject(setup(kFirst, QStringLiteral("Broken"), GamepadAccentStyle::blue));
        broken.insert(QStringLiteral("outputMode"), QStringLiteral("hologram"));
        QTest::newRow("only setup unreadable") << storeText({broken});
        QTest::newRow("no profiles key")
            << QByteArray(R"({"activeProfileID":"11111111-1111-1111-1111-111111111111"})");
        QTest::newRow("profiles not a list") << QByteArray(R"({"profiles":{}})");
        QTest::newRow("not JSON") << QByteArray("{\"profiles\":[");
        QTest::newRow("not an object") << QByteArray("[]");
    }
    void aStoreWithNothingUsableLoadsTheStarterListAndIsKept() {
        QFETCH(QByteArray, stored);
        storeRaw(stored);
        const QByteArray file = fileBytes(Persistence::profilesKey);
        expectNotice("Your setups");
        // One object serves both the load and the save, so the save runs in the state the load
        // left behind.
        auto persistence = store();
        const auto state = persistence.load(accented(GamepadAccentStyle::pink));
        checkInvariants(state);
        QCOMPARE(state.profiles.size(), GamepadStarterSetups::starterSetupCount());
        QCOMPARE(state.activeProfile()->customization, accented(GamepadAccentStyle::pink));
        // Although the list is lost, the last layout is not: the pink document is in the active
        // starter setup while the old file lies aside untouched.
        QCOMPARE(kept(), file);
        // The starter list written over the store leaves the kept file alone.
        QVERIFY(persistence.save(state.profiles, state.activeProfileID, state.defaultProfileID));
        // kept() answers only for exactly one file, so this also shows that the save did not set a
        // second copy aside.
        QCOMPARE(kept(), file);
        // Without this check, a save that wrote nothing would pass the comparisons above.
        QVERIFY(m_defaults->data(Persistence::profilesKey) != stored);
    }

    // A list another process stored and this one never loaded is kept too before a save replaces it.
    void savingOverAnUnreadableListKeepsItFirst() {
        const QByteArray stored = R"({"profiles":[{"outputMode":"hologram"}]})";
        storeRaw(stored);
        const QByteArray file = fileBytes(Persistence::profilesKey);
        expectNotice("Your setups");
        auto persistence = store();
        QVERIFY(persistence.save({setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue)}, kFirst,
                                 kFirst));
        QCOMPARE(kept(), file);
        // The load raises no notice of its own, since the unreadable record has been replaced by a
        // readable one.
        QCOMPARE(persistence.load(std::nullopt).profiles.front().name, QStringLiteral("One"));
    }

    // The key holds a string where data is expected. There are no record bytes to keep then, so
    // the comparison is on the settings file, which preserves the value in its stored form.
    void aValueOfAnotherTypeIsKeptAsItIs() {
        QVERIFY(m_defaults->setString(Persistence::profilesKey, QStringLiteral("written by hand")));
        const QByteArray file = fileBytes(Persistence::profilesKey);
        expectNotice("Your setups");
        store().load(std::nullopt);
        QCOMPARE(kept(), file);
    }

    // An empty list is readable. It leads to the starter list like a broken one, but without a
    // notice and without a kept copy.
    void anEmptyStoredListLoadsTheStarterList() {
        storeRaw(storeText({}));
        const auto state = store().load(std::nullopt);
        QCOMPARE(state.profiles.size(), GamepadStarterSetups::starterSetupCount());
        QVERIFY(!kept());
    }

    // A switch writes the setups and the last layout one after the other. Cut short between the two, the
    // last layout is the other setup's keypad: it never goes into the active setup.
    void aLastLayoutOfAnotherSetupStaysOutOfTheActiveOne_data() {
        QTest::addColumn<QUuid>("active");
        QTest::addColumn<GamepadAccentStyle>("layout");
        QTest::addColumn<GamepadAccentStyle>("activeAfter");
        // The layout is green, which is the second setup's document, while the first is active. It
        // is recognised as the other setup's, and the active one stays blue.
        QTest::newRow("layout written, setups not yet")
            << kFirst << GamepadAccentStyle::green << GamepadAccentStyle::blue;
        // The same the other way round: blue is the first setup's document, so the active second
        // setup stays green.
        QTest::newRow("setups written, layout not yet")
            << kSecond << GamepadAccentStyle::blue << GamepadAccentStyle::green;
        // Pink belongs to no stored setup, so it can only be an edit that has not reached the list
        // yet, and the active setup takes it.
        QTest::newRow("an edit of the active setup still lands")
            << kFirst << GamepadAccentStyle::pink << GamepadAccentStyle::pink;
    }
    void aLastLayoutOfAnotherSetupStaysOutOfTheActiveOne() {
        QFETCH(QUuid, active);
        QFETCH(GamepadAccentStyle, layout);
        QFETCH(GamepadAccentStyle, activeAfter);
        storeRaw(storeText({setupObject(setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue)),
                            setupObject(setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green))},
                           active));
        // The layout is passed in directly and nothing stored says whose it is, so only comparing
        // it with the other setups' documents can decide.
        const auto state = store().load(accented(layout));
        QCOMPARE(state.activeProfileID, active);
        QCOMPARE(state.activeProfile()->customization.accentStyle, activeAfter);
        // A load keeps the stored order, so the setup that is not active is at index 1 when the
        // first is active and at index 0 otherwise.
        const GamepadConfigurationProfile& other = state.profiles[active == kFirst ? 1 : 0];
        QCOMPARE(other.customization.accentStyle,
                 active == kFirst ? GamepadAccentStyle::green : GamepadAccentStyle::blue);
    }

    // A switch away from a setup whose latest edit only the last layout holds (a drag whose setups write
    // failed on a full disk, or an older layout), with the disk full at each of the switch's writes in turn:
    // a restart finds the setups as before the switch or as after it, and the edit in its setup either way.
    void aSwitchThatFailsAtAnyStepKeepsTheLastEdit_data() {
        QTest::addColumn<GamepadAccentStyle>("storedLayout");
        // Counts from the start of the switch; the layout stored during preparation is not
        // included.
        QTest::addColumn<int>("failingStep");  // the write or removal that fails, from 0; -1 for none
        QTest::addColumn<QUuid>("activeAfter");
        QTest::addColumn<GamepadAccentStyle>("firstAfter");
        // Steps: the setups, then the last layout's removal.
        QTest::newRow("edit in the layout, setups fail")
            << GamepadAccentStyle::pink << 0 << kFirst << GamepadAccentStyle::pink;
        // The new list landed with the first setup pink and the second active. The pink layout
        // left behind equals the first setup's document and so stays out of the second.
        QTest::newRow("edit in the layout, removal fails")
            << GamepadAccentStyle::pink << 1 << kSecond << GamepadAccentStyle::pink;
        QTest::newRow("edit in the layout, all land")
            << GamepadAccentStyle::pink << -1 << kSecond << GamepadAccentStyle::pink;
        // Steps: the layout brought up to the edit, the setups, the removal.
        QTest::newRow("older layout, its update fails")
            << GamepadAccentStyle::amber << 0 << kFirst << GamepadAccentStyle::amber;
        QTest::newRow("older layout, setups fail")
            << GamepadAccentStyle::amber << 1 << kFirst << GamepadAccentStyle::pink;
        // Shows why the layout is renewed before the setups are written. A leftover pink is
        // recognised as the first setup's document, while a leftover amber would match no setup
        // and look like an edit of the second.
        QTest::newRow("older layout, removal fails")
            << GamepadAccentStyle::amber << 2 << kSecond << GamepadAccentStyle::pink;
        QTest::newRow("older layout, all land")
            << GamepadAccentStyle::amber << -1 << kSecond << GamepadAccentStyle::pink;
    }
    void aSwitchThatFailsAtAnyStepKeepsTheLastEdit() {
        QFETCH(GamepadAccentStyle, storedLayout);
        QFETCH(int, failingStep);
        QFETCH(QUuid, activeAfter);
        QFETCH(GamepadAccentStyle, firstAfter);
        storeRaw(storeText({setupObject(setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue)),
                            setupObject(setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green))},
                           kFirst));
        auto persistence = store();
        // Stored before the fault is set, so it neither fails nor counts as a step.
        QVERIFY(persistence.saveStoredGamepadCustomization(accented(storedLayout), kFirst));

        int step = 0;
        // The hook is asked once for each write or removal. It answers with the error at the
        // chosen step and with 0, meaning go on, at the others. With -1 the counter, which starts
        // at 0, never matches and nothing fails.
        m_defaults->setWriteFault([&](const QString&) { return step++ == failingStep ? ENOSPC : 0; });
        // Announced only when a step is to fail, since an announced warning that does not come
        // would fail the test.
        if (failingStep >= 0)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No space left on device")));
        // The switch hands over the edited first setup in pink and makes the second active in the
        // same save, so the edit and the switch succeed or fail together.
        const Result<void> switched =
            persistence.save({setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::pink),
                              setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green)},
                             kSecond, kFirst);
        // Cleared before the restart so that its reads meet a working disk, and because the hook
        // refers to local variables of this function.
        m_defaults->setWriteFault({});
        QCOMPARE(switched.ok(), failingStep < 0);
        if (failingStep >= 0)
            QVERIFY2(switched.error().endsWith(QStringLiteral(": No space left on device")),
                     qPrintable(switched.error()));

        // A restart: a new store on the folder, reading the last layout first as the helper does.
        Persistence restarted(UserDefaults(m_folder->path()), m_clock);
        const auto state = restarted.load(restarted.loadStoredGamepadCustomizationIfPresent());
        QCOMPARE(state.activeProfileID, activeAfter);
        // A layout that found no home would show up here as a third setup.
        QCOMPARE(state.profiles.size(), std::size_t(2));
        QCOMPARE(state.profiles[0].customization.accentStyle, firstAfter);
        QCOMPARE(state.profiles[1].customization.accentStyle, GamepadAccentStyle::green);
        // After a complete switch no last layout is left, so the next start cannot mistake it for
        // an edit of the new active setup.
        if (failingStep < 0)
            QCOMPARE(restarted.loadStoredGamepadCustomizationIfPresent(), std::nullopt);
    }

    // The measurement on a real full disk: a small file system (a tmpfs in a user and mount namespace of the
    // test's own) with 40 KB left, each step a start of its own. An edit's last layout lands and its setups
    // do not, a switch fails too, and once space is back a start finds the edit.
    void aFullDiskNeverLosesTheLastEdit() {
        // The first argument is the mounted folder and the second the probe program. Seeding comes
        // before filling, so the store exists when space runs out. The filler takes the whole
        // disk, which ends dd with an error, and is then cut by 40 KB. Removing it before the last
        // step gives the final start its space back. grep reports failure when it counts zero
        // lines, hence its "|| true".
        const QString script = QStringLiteral(R"sh(export XDG_CONFIG_HOME="$1"
"$2" seed
dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null || true
truncate -s -40k "$1/filler"
"$2" edit
"$2" switch
echo "temporary files: $(ls -a "$1/tavelo/defaults" | grep -c 'writing-' || true)"
rm "$1/filler"
"$2" read
)sh");
        QString skipReason;
        const std::optional<QStringList> lines =
            test::runOnSmallFileSystem(script, {QStringLiteral(TAVELO_PROFILES_PROBE)}, &skipReason);
        // Where the small file system cannot be set up, the test is skipped with the reason and
        // not failed.
        if (!lines)
            QSKIP(qPrintable(skipReason));
        const QString full = QStringLiteral("cannot write setting %1: No space left on device")
                                 .arg(QString(Persistence::profilesKey));
        // Both writes of the list fail, so the edit's pink can have come back only through the
        // last layout, the one write that landed. The count of 0 shows that failed writes leave no
        // half-written file to take up the scarce space.
        QCOMPARE(*lines, (QStringList{QStringLiteral("mounted"), QStringLiteral("seed: ok"),
                                      QStringLiteral("layout: ok"), QStringLiteral("setups: ") + full,
                                      QStringLiteral("switch: ") + full, QStringLiteral("temporary files: 0"),
                                      QStringLiteral("active: 0 first: pink")}));
    }

    // Without a last layout (missing or unreadable) the active setup keeps the document it has.
    void aMissingLastLayoutLeavesTheActiveSetupAlone_data() {
        // An empty optional stores no layout. The other rows store one that fails at different
        // depths: sound JSON with an unknown accent, and bytes that are no JSON.
        QTest::addColumn<std::optional<QByteArray>>("lastLayout");
        QTest::newRow("missing") << std::optional<QByteArray>();
        QTest::newRow("unreadable") << std::optional(QByteArray(R"({"accentStyle":"chartreuse"})"));
        QTest::newRow("not JSON") << std::optional(QByteArray("\x01\x02"));
    }
    void aMissingLastLayoutLeavesTheActiveSetupAlone() {
        QFETCH(std::optional<QByteArray>, lastLayout);
        // The notice is due only when something was stored; a layout that is simply missing is no
        // cause for a warning.
        if (lastLayout) {
            QVERIFY(m_defaults->setData(Persistence::lastLayoutKey, *lastLayout));
            expectNotice("Your last keypad layout");
        }
        storeRaw(
            storeText({setupObject(setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue))}, kFirst));
        auto persistence = store();
        // Read before the list, because its result decides what the load may do to the active
        // setup.
        const auto layout = persistence.loadStoredGamepadCustomizationIfPresent();
        QCOMPARE(layout, std::nullopt);
        const auto state = persistence.load(layout);
        QCOMPARE(state.activeProfile()->customization, accented(GamepadAccentStyle::blue));
        // No layout means no new stamp either, so the setup keeps its 1000 and does not look
        // freshly edited.
        QCOMPARE(state.activeProfile()->updatedAt, 1000);
        // The plain reader still answers with the default document; the unreadable one was kept aside.
        QCOMPARE(persistence.loadStoredGamepadCustomization(), GamepadCustomization::defaultValue());
        QCOMPARE(kept().has_value(), lastLayout.has_value());
    }

    // With a layout, a dangling active identifier leads to a new "Current Setup" that holds it.
    // Here there is nothing to rescue, so the first stored setup simply becomes active.
    void withoutALayoutAMissingActiveSetupMakesTheFirstActive() {
        storeRaw(storeText({setupObject(setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue))},
                           kMissing));
        const auto state = store().load(std::nullopt);
        QCOMPARE(namesOf(state.profiles), QStringList{QStringLiteral("One")});
        QCOMPARE(state.activeProfileID, kFirst);
    }

    void theLastLayoutIsStoredNormalised() {
        auto persistence = store();
        GamepadCustomization layout = GamepadCustomization::makeDefaultKeypad();
        // The padded label makes the document differ from its normal form, so the comparison with
        // the normalised layout would fail if it were stored as given.
        layout.setLabelOverride(QStringLiteral("  Jump  "), GameButton::jump);
        QVERIFY(persistence.saveStoredGamepadCustomization(layout));
        QCOMPARE(persistence.loadStoredGamepadCustomizationIfPresent(), layout.normalized());
    }

    // An active identifier that names no setup falls back to the first setup in the list, and a
    // default that names none falls back to the active one. In the third row the default therefore
    // becomes the second setup, not the first.
    void savingResolvesTheListAndIdentifiers_data() {
        QTest::addColumn<std::optional<QUuid>>("active");
        QTest::addColumn<std::optional<QUuid>>("fallback");
        QTest::addColumn<QUuid>("storedActive");
        QTest::addColumn<QUuid>("storedDefault");
        QTest::newRow("both name setups")
            << std::optional(kSecond) << std::optional(kFirst) << kSecond << kFirst;
        QTest::newRow("active names none")
            << std::optional(kMissing) << std::optional(kSecond) << kFirst << kSecond;
        QTest::newRow("default names none")
            << std::optional(kSecond) << std::optional(kMissing) << kSecond << kSecond;
        QTest::newRow("neither given")
            << std::optional<QUuid>() << std::optional<QUuid>() << kFirst << kFirst;
    }
    void savingResolvesTheListAndIdentifiers() {
        QFETCH(std::optional<QUuid>, active);
        QFETCH(std::optional<QUuid>, fallback);
        auto persistence = store();
        // The list carries a padded name and a repeated identifier, so each row also checks that a
        // save trims names and drops later duplicates.
        auto padded = setup(kSecond, QStringLiteral("  Two  "), GamepadAccentStyle::green);
        QVERIFY(persistence.save({setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue), padded,
                                  setup(kFirst, QStringLiteral("Duplicate"), GamepadAccentStyle::pink)},
                                 active, fallback));
        // Reads the stored record directly. A load would resolve the list itself and could hide a
        // save that stored it unresolved.
        const auto reading =
            GamepadStoredProfileRecord::readStoredState(*m_defaults->data(Persistence::profilesKey));
        QVERIFY(reading);
        QVERIFY(reading->skipped.isEmpty());
        QCOMPARE(namesOf(reading->state.profiles),
                 (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
        // QTEST takes the expected value from the data column of that name.
        QTEST(*reading->state.activeProfileID, "storedActive");
        QTEST(*reading->state.defaultProfileID, "storedDefault");
    }

    // A list whose setups are shared is stored byte for byte as the same setups given one by one, through a
    // run of saves that each change one setup (what a drag does), with a padded name and a duplicate to
    // resolve; a switch between them still takes the last layout away first.
    // A store encodes only the setups that changed since its last write, whether the list comes shared or
    // as a vector of copies; the record still holds the whole list as encoding it afresh gives.
    void aSharedListIsStoredAsTheSameSetups() {
        // The same object serves each step, because what is tested is its memory of the previous
        // write.
        auto shared = store();
        // The duplicate stays in this list throughout and the padded name until the second step,
        // so each save has to resolve the list again and does not hand a cleaned one back.
        GamepadProfileList profiles{setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue),
                                    setup(kSecond, QStringLiteral("  Two  "), GamepadAccentStyle::green),
                                    setup(kFirst, QStringLiteral("Duplicate"), GamepadAccentStyle::pink)};
        // Changes a copy and puts it in place of the old setup, leaving the other entries as they
        // are. That is how the list tells a store which setup is new.
        const auto renamed = [&](std::size_t index, const QString& name) {
            GamepadConfigurationProfile changed = profiles[index];
            changed.name = name;
            profiles.replace(index, changed);
        };
        const auto recoloured = [&](std::size_t index, GamepadAccentStyle accent) {
            GamepadConfigurationProfile changed = profiles[index];
            changed.customization.accentStyle = accent;
            profiles.replace(index, changed);
        };
        // Whether the list goes in as a vector or shared alternates between steps, so text
        // remembered from one kind of save must also be right for the other.
        struct Step {
            const char* name;
            std::function<void()> change;
            bool asVector;
            QUuid active;
        };
        // The names, documents and active setup change in turn, and one step changes nothing, so
        // stale text for any of them would show in the byte comparison.
        const std::vector<Step> steps{
            {"first write", [] {}, false, kFirst},
            {"a name, as a vector", [&] { renamed(1, QStringLiteral("Step 1")); }, true, kFirst},
            {"a name, shared", [&] { renamed(0, QStringLiteral("Step 2")); }, false, kFirst},
            {"a document, as a vector", [&] { recoloured(1, GamepadAccentStyle::purple); }, true, kFirst},
            {"a document, shared", [&] { recoloured(0, GamepadAccentStyle::amber); }, false, kFirst},
            {"nothing, as a vector", [] {}, true, kFirst},
            {"a name and the active setup", [&] { renamed(1, QStringLiteral("Step 3")); }, false, kSecond},
        };
        for (const Step& step : steps) {
            step.change();
            // Only the last step switches setups. It stores a layout first, so the save has one to
            // take away.
            if (step.active == kSecond)
                QVERIFY(shared.saveStoredGamepadCustomization(GamepadCustomization::makeDefaultKeypad()));
            QVERIFY2(step.asVector ? shared.save(profiles.toVector(), step.active, kMissing)
                                   : shared.saveShared(profiles, step.active, kMissing),
                     step.name);
            // The expected bytes come from resolving and encoding the whole list anew, with
            // nothing remembered. The identifier that names no setup makes the default follow the
            // active one on both sides.
            const auto whole = GamepadProfileListRules::resolvedState(
                profiles.toVector(), step.active, kMissing, GamepadCustomization::defaultValue(), m_clock);
            const auto expected = GamepadStoredProfileRecord::encodeStoredState(
                {whole.profiles, whole.activeProfileID, whole.defaultProfileID});
            QVERIFY2(m_defaults->data(QString(Persistence::profilesKey)) == expected.value(), step.name);
        }
        QVERIFY(!m_defaults->data(QString(Persistence::lastLayoutKey)));
        const auto loaded = shared.load(std::nullopt).profiles;
        // The names come from different steps: the first setup was last renamed in the third step
        // and the second in the final one. Together with the two accents, this shows that earlier
        // changes survive saves which touched other setups.
        QCOMPARE(namesOf(loaded), (QStringList{QStringLiteral("Step 2"), QStringLiteral("Step 3")}));
        QCOMPARE(loaded[0].customization.accentStyle, GamepadAccentStyle::amber);
        QCOMPARE(loaded[1].customization.accentStyle, GamepadAccentStyle::purple);
    }

    // A changed setup is written with each of its documents written once, and the last layout of a drag
    // reuses the active document's text: both byte for byte what the whole writers give, for a blank
    // keypad, a template's styled one, variants equal to it or another, and a last layout that differs.
    void documentsWrittenOnceGiveTheWholeWritersBytes_data() {
        // The rows cover both whether a setup repeats its document in a variant, where text can be
        // reused, and whether the last layout equals the active document.
        QTest::addColumn<bool>("styled");   // a template's styled keypad, else a blank one
        QTest::addColumn<int>("variants");  // 0: none, 1: landscape is the document, 2: and another portrait
        QTest::addColumn<bool>("layoutIsTheDocument");
        QTest::newRow("blank") << false << 0 << true;
        QTest::newRow("template") << true << 0 << true;
        QTest::newRow("template with the same landscape") << true << 1 << true;
        QTest::newRow("template with landscape and another portrait") << true << 2 << true;
        QTest::newRow("blank with variants, another layout") << false << 2 << false;
    }
    void documentsWrittenOnceGiveTheWholeWritersBytes() {
        QFETCH(bool, styled);
        QFETCH(int, variants);
        QFETCH(bool, layoutIsTheDocument);
        const GamepadCustomization document =
            styled ? makeTemplateCustomization(GamepadControllerTemplate::playStation)
                   : GamepadCustomization::makeDefaultKeypad();
        GamepadConfigurationProfile active = setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue);
        active.customization = document;
        // The conditions build on each other: 1 adds a landscape equal to the main document, and 2
        // adds a different portrait as well.
        if (variants >= 1)
            active.landscapeCustomization = document;
        if (variants >= 2)
            active.portraitCustomization = makeTemplateCustomization(GamepadControllerTemplate::nes);
        const GamepadProfileList profiles{active,
                                          setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green)};
        auto shared = store();
        QVERIFY(shared.saveShared(profiles, kFirst, kFirst));
        const QByteArray sharedBytes = fileBytes(Persistence::profilesKey);
        // A new store is used for the comparison, so it has no text remembered from the shared
        // save.
        QVERIFY(store().save(profiles.toVector(), kFirst, kFirst));
        QCOMPARE(sharedBytes, fileBytes(Persistence::profilesKey));

        // In the last row one control is moved to 0.25, 0.75. The layout then differs from the
        // active setup's document, and reusing that setup's text would store the wrong layout.
        GamepadCustomization layout = document;
        if (!layoutIsTheDocument)
            layout.setCenter(GamepadControlIdentity::builtin(GameButton::jump), 0.25, 0.75);
        QVERIFY(shared.saveStoredGamepadCustomization(layout, kFirst));
        // The reference is the normalised layout encoded on its own, with no setup involved.
        QCOMPARE(m_defaults->data(QString(Persistence::lastLayoutKey)),
                 json::encodeJson(layout.normalized()).value());
    }

    // The given identifier names no starter setup, so active and default both fall back to the
    // first one. A save has no last layout at hand, so that setup gets the default document.
    void savingAnEmptyListStoresTheStarterList() {
        auto persistence = store();
        QVERIFY(persistence.save({}, kFirst, kFirst));
        const auto reading =
            GamepadStoredProfileRecord::readStoredState(*m_defaults->data(Persistence::profilesKey));
        QVERIFY(reading);
        QCOMPARE(reading->state.profiles.size(), GamepadStarterSetups::starterSetupCount());
        QCOMPARE(reading->state.activeProfileID, reading->state.profiles.front().id);
        QCOMPARE(reading->state.defaultProfileID, reading->state.profiles.front().id);
        QCOMPARE(reading->state.profiles.front().customization,
                 GamepadCustomization::defaultValue().normalized());
    }

    // A store that cannot be written reports it, so the caller does not show the change as saved.
    void savesThatCannotBeWrittenReportTheFailure() {
        QTemporaryDir blocked;
        // The settings folder is given as a plain file. Nothing can be created below a file, so
        // each write fails, whatever rights the user running the test has.
        const QString notAFolder = blocked.path() + QStringLiteral("/defaults");
        QFile file(notAFolder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        Persistence persistence(UserDefaults(notAFolder), m_clock);
        // One announcement covers one message, so the two failing writes need two.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be stored")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be stored")));
        const Result<void> list = persistence.save(
            {setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue)}, kFirst, kFirst);
        const Result<void> layout =
            persistence.saveStoredGamepadCustomization(GamepadCustomization::makeDefaultKeypad());
        // Both kinds of save must fail with a text that can be shown to the user.
        QVERIFY(!list && !list.error().isEmpty());
        QVERIFY(!layout && !layout.error().isEmpty());
    }

    // The setups are already in normal form and no layout is passed, so the load has nothing to
    // change and even the stamps of 1000 must come back.
    void whatIsSavedLoadsBack() {
        auto persistence = store();
        const std::vector profiles{setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue),
                                   setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green)};
        QVERIFY(persistence.save(profiles, kSecond, kFirst));
        const auto state = persistence.load(std::nullopt);
        QCOMPARE(state.profiles, profiles);
        QCOMPARE(state.activeProfileID, kSecond);
        QCOMPARE(state.defaultProfileID, kFirst);
    }

    // A save knows the record it wrote as long as its file is the one it left: it does not read the file
    // back (a change made in place behind its back, same file, size and time, goes unseen), while a write
    // by another process, which replaces the file, is read and answered.
    void aSaveReadsTheRecordBackOnlyAfterAnotherWrite() {
        auto persistence = store();
        const std::vector profiles{setup(kFirst, QStringLiteral("One"), GamepadAccentStyle::blue),
                                   setup(kSecond, QStringLiteral("Two"), GamepadAccentStyle::green)};
        QVERIFY(persistence.save(profiles, kSecond, kFirst));
        // Observed only from here on, so the first save is not in the list.
        QStringList writes;
        m_defaults->setWriteObserver([&writes](const QString& key) { writes.append(key); });

        const QString path = m_defaults->filePath(QString(Persistence::profilesKey));
        // Keeps the file's times so they can be put back after the change.
        struct stat before {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
        QByteArray bytes = fileBytes(Persistence::profilesKey);
        // Swaps one byte in the middle for another letter. The length stays the same, and the
        // choice of two letters makes sure the byte really changes.
        bytes[bytes.size() / 2] = bytes[bytes.size() / 2] == 'A' ? 'B' : 'A';
        {
            // Opening for reading and writing does not truncate or replace the file, so it stays
            // the same one on disk. The block closes it before the times are restored; a later
            // flush would set a new one.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QCOMPARE(file.write(bytes), bytes.size());
        }
        // Puts back access and modification time to the nanosecond, so by its times the file looks
        // untouched.
        const timespec times[2] = {before.st_atim, before.st_mtim};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
        QVERIFY(persistence.save(profiles, kSecond, kFirst));
        // No write although the file no longer holds these setups: the save relied on what it
        // remembered. The altered bytes still being there confirms it.
        QCOMPARE(writes, QStringList());
        QCOMPARE(fileBytes(Persistence::profilesKey), bytes);

        // Another process stores a list; the same save now finds a record it does not hold, and writes.
        UserDefaults other(m_folder->path());
        QVERIFY(other.setData(
            Persistence::profilesKey,
            storeText({setupObject(setup(kFirst, QStringLiteral("Elsewhere"), GamepadAccentStyle::pink))},
                      kFirst)));
        // Leaves only what the next save writes to be counted.
        writes.clear();
        QVERIFY(persistence.save(profiles, kSecond, kFirst));
        QCOMPARE(writes.count(QString(Persistence::profilesKey)), 1);
        // The observer refers to a local list and must not outlive this function.
        m_defaults->setWriteObserver({});
        QCOMPARE(namesOf(store().load(std::nullopt).profiles),
                 (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    }

    // The match is exact, including case, and the index counts from zero. When nothing matches,
    // the answer is the table's size: 4 for "Trigger" among four entries and 3 for empty text
    // among three. A caller can thus tell a miss from any valid index.
    void fourCaseRawValueIndexMatchesExactly() {
        const std::array<QStringView, 4> kinds{u"button", u"joystick", u"trigger", u"trackpad"};
        QCOMPARE(fourCaseRawValueIndex(u"trigger", kinds), std::size_t(2));
        QCOMPARE(fourCaseRawValueIndex(u"Trigger", kinds), std::size_t(4));
        const std::array<QStringView, 3> modes{u"keyboard", u"controller", u"custom"};
        QCOMPARE(fourCaseRawValueIndex(u"", modes), std::size_t(3));
    }
};

// Runs the tests under a plain core application, so no display is needed. The include that follows
// brings in the generated meta-object code, needed because the test class is declared in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestGamepadConfigurationProfilePersistence)
#include "tst_GamepadConfigurationProfilePersistence.moc"

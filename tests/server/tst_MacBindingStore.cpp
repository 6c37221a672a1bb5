/*
 * Checks how MacBindingStore writes the binding records into UserDefaults and reads them back,
 * including records that are damaged, outdated or partly unknown. Tests put raw JSON bytes under a
 * record's key, or save through the store, then compare the loaded tables. The main rule under
 * test is how far damage spreads: an unknown name costs its own entry, while a malformed binding
 * costs the whole record. Output tables are built on key tables, so the keys have to be loaded or
 * given first. The tests share one folder on disk, which init empties before each run.
 */
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include "server/MacBindingStore.h"
#include "support/UnwritableSetting.h"

using namespace tavelo;

// Needed for the KeyBindingTable column of the data-driven test below.
Q_DECLARE_METATYPE(KeyBindingTable)

namespace {

MacKeyBinding key(quint16 code, quint8 modifiers = 0) {
    MacKeyBinding binding;
    binding.keyCode = code;
    binding.modifiers = MacKeyModifiers{modifiers};
    return binding;
}

// The default table with the given buttons replaced or added. Global key records are laid over the
// defaults on loading, so expected results are most easily written as what differs from them.
KeyBindingTable defaultsWith(std::initializer_list<std::pair<const GameButton, MacKeyBinding>> changes) {
    KeyBindingTable table = MacKeyBinding::defaultBindings();
    for (const auto& [button, binding] : changes)
        table.insert_or_assign(button, binding);
    return table;
}

const QUuid setupA = QUuid::fromString(QStringLiteral("{0A0A0A0A-0000-4000-8000-000000000001}"));
const QUuid setupB = QUuid::fromString(QStringLiteral("{0B0B0B0B-0000-4000-8000-000000000002}"));
// The identifiers as the records spell them: upper case and without braces. They must name the
// same setups as the two QUuid constants above.
const QByteArray setupAText = "0A0A0A0A-0000-4000-8000-000000000001";
const QByteArray setupBText = "0B0B0B0B-0000-4000-8000-000000000002";

}  // namespace

class tst_MacBindingStore : public QObject {
    Q_OBJECT

    QTemporaryDir m_folder;
    // Opens the same folder at each call, so a test normally calls this once and passes that
    // object on.
    UserDefaults defaults() const { return UserDefaults(m_folder.path()); }

private slots:
    // QTest calls this before each test function and each data row, so a row cannot find records
    // that an earlier one stored. Removing the folder also removes the directory itself, hence the
    // mkpath.
    void init() {
        QDir(m_folder.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_folder.path()));
    }

    // The order is the current record, then the legacy one, then the defaults. A fallback happens
    // when the current record is absent or unreadable, not when it is merely empty.
    void globalKeyBindingsPreferTheCurrentRecordThenTheLegacyOne_data() {
        QTest::addColumn<QByteArray>("current");  // empty: not stored
        QTest::addColumn<QByteArray>("legacy");
        QTest::addColumn<KeyBindingTable>("expected");
        QTest::newRow("nothing stored") << QByteArray() << QByteArray() << MacKeyBinding::defaultBindings();
        // An empty object is a readable record without changes, so jump keeps its default and the
        // legacy 12 is not taken.
        QTest::newRow("empty current record ignores the legacy one")
            << QByteArray("{}") << QByteArray("{\"jump\":12}") << MacKeyBinding::defaultBindings();
        // Names match by exact case, so Jump is skipped without harm to custom3, which is added to
        // the defaults.
        QTest::newRow("current record, unknown names skipped")
            << QByteArray(
                   "{\"Jump\":{\"keyCode\":1,\"modifiers\":0},\"custom3\":{\"keyCode\":7,\"modifiers\":9}}")
            << QByteArray() << defaultsWith({{GameButton::custom3, key(7, 9)}});
        // The dash entry has no modifiers. That rejects the record as a whole, so jump comes from
        // the legacy record as 12, not from the current one as 1.
        QTest::newRow("one malformed binding makes the record unreadable: legacy used")
            << QByteArray("{\"dash\":{\"keyCode\":40},\"jump\":{\"keyCode\":1,\"modifiers\":0}}")
            << QByteArray("{\"jump\":12}") << defaultsWith({{GameButton::jump, key(12)}});
        QTest::newRow("unreadable record without legacy: defaults")
            << QByteArray("not json") << QByteArray() << MacKeyBinding::defaultBindings();
        // Key codes are 16 bits wide: 70000 and -1 fall outside and 65535 is the largest kept. The
        // text "11" is not taken as a number, 3.7 becomes 3, and JUMP matches no button.
        QTest::newRow("legacy codes in range only, numbers taken whole")
            << QByteArray()
            << QByteArray(
                   "{\"jump\":36,\"attack\":70000,\"dash\":-1,\"focus\":\"11\",\"map\":3.7,\"pause\":65535,"
                   "\"JUMP\":1}")
            << defaultsWith(
                   {{GameButton::jump, key(36)}, {GameButton::map, key(3)}, {GameButton::pause, key(65535)}});
        QTest::newRow("legacy record that is not an object")
            << QByteArray() << QByteArray("[36]") << MacKeyBinding::defaultBindings();
    }
    void globalKeyBindingsPreferTheCurrentRecordThenTheLegacyOne() {
        QFETCH(QByteArray, current);
        QFETCH(QByteArray, legacy);
        QFETCH(KeyBindingTable, expected);
        UserDefaults store = defaults();
        // An empty array in a row means the record is left out; storing empty bytes would be a
        // different case.
        if (!current.isEmpty())
            QVERIFY(store.setData(MacBindingStore::keyBindingsKey, current));
        if (!legacy.isEmpty())
            QVERIFY(store.setData(MacBindingStore::legacyKeyBindingsKey, legacy));
        QCOMPARE(MacBindingStore(store).loadKeyBindings(), expected);
        // The legacy record is read, never rewritten or removed; one that cannot be read is kept aside.
        const bool legacyUnreadable = legacy.startsWith('[');
        // A legacy record that is an array is gone from its key after loading, while a readable
        // one must still hold the same bytes.
        QCOMPARE(store.data(MacBindingStore::legacyKeyBindingsKey).value_or(QByteArray()),
                 legacyUnreadable ? QByteArray() : legacy);
    }

    // Skipping works per name here as well: bogus and the entry that is not a UUID vanish, and the
    // rest of the record is used.
    void perSetupKeyBindingsSkipWhatDoesNotParse() {
        UserDefaults store = defaults();
        QVERIFY(store.setData(
            MacBindingStore::profileKeyBindingsKey,
            "{\"" + setupAText +
                "\":{\"jump\":{\"keyCode\":49,\"modifiers\":2},\"bogus\":{\"keyCode\":1,\"modifiers\":0}},"
                "\"" +
                setupBText +
                "\":{\"Jump\":{\"keyCode\":1,\"modifiers\":0}},"
                "\"not-a-uuid\":{\"jump\":{\"keyCode\":1,\"modifiers\":0}}}"));
        // setupB keeps an empty table although its single name was skipped. Having an entry and
        // having none are different results.
        const ProfileKeyBindingTables expected{{setupA, {{GameButton::jump, key(49, 2)}}}, {setupB, {}}};
        QCOMPARE(MacBindingStore(store).loadProfileKeyBindings(), expected);

        // A negative key code is a malformed binding, not an unknown name, so the whole record
        // yields nothing.
        QVERIFY(store.setData(MacBindingStore::profileKeyBindingsKey,
                              "{\"" + setupAText + "\":{\"jump\":{\"keyCode\":-4,\"modifiers\":0}}}"));
        QCOMPARE(MacBindingStore(store).loadProfileKeyBindings(), ProfileKeyBindingTables{});
        // The same key holding a text value instead of bytes also reads as no tables.
        QVERIFY(store.setString(MacBindingStore::profileKeyBindingsKey, QStringLiteral("{}")));
        QCOMPARE(MacBindingStore(store).loadProfileKeyBindings(), ProfileKeyBindingTables{});
    }

    void perSetupOutputBindingsMergeOverTheDerivedTables() {
        UserDefaults store = defaults();
        // setupA has key bindings to derive outputs from and setupB has none, which covers both
        // ways a setup can enter the result.
        const ProfileKeyBindingTables keys{
            {setupA, {{GameButton::jump, key(36)}, {GameButton::dash, key(40)}}}};
        const MacBindingStore bindings(store);

        // Nothing stored: every setup with key bindings gets its derived outputs.
        const ProfileOutputBindingTables derived{
            {setupA, MacControlOutputBinding::outputBindingsFromKeyBindings(keys.at(setupA))}};
        QCOMPARE(bindings.loadProfileOutputBindings(keys), derived);

        // An empty entry removes jump's derived output; a setup without key bindings gets exactly its
        // non-empty stored entries.
        QVERIFY(store.setData(
            MacBindingStore::profileOutputBindingsKey,
            "{\"" + setupAText +
                "\":{\"jump\":{\"gamepadButtons\":[]}},"
                "\"" +
                setupBText +
                "\":{\"custom1\":{\"gamepadButtons\":[\"home\"]},\"custom2\":{\"gamepadButtons\":[]}}}"));
        // For setupA the stored record names jump alone, so dash keeps the output derived from key
        // 40. For setupB custom2 is empty and there is nothing to remove, so it leaves no entry.
        const ProfileOutputBindingTables merged{
            {setupA, {{GameButton::dash, MacControlOutputBinding{key(40), {}}}}},
            {setupB,
             {{GameButton::custom1, MacControlOutputBinding{std::nullopt, {VirtualGamepadButton::home}}}}},
        };
        QCOMPARE(bindings.loadProfileOutputBindings(keys), merged);

        // A binding without "gamepadButtons" makes the whole record unreadable.
        QVERIFY(store.setData(
            MacBindingStore::profileOutputBindingsKey,
            "{\"" + setupBText + "\":{\"custom1\":{\"keyboard\":{\"keyCode\":1,\"modifiers\":0}}}}"));
        // With the record unreadable the result is the same as with nothing stored: setupA's
        // derived outputs, and no setupB.
        QCOMPARE(bindings.loadProfileOutputBindings(keys), derived);
    }

    // One setup's tables read apart are what the whole records give that setup. A record a scan cannot
    // read, or that names the setup twice or holds an entry of it that does not decode, is left to the
    // whole reading.
    void oneSetupsTablesReadApartAreTheWholeRecordsOnes_data() {
        // The last column says whether loadProfileBindingsOf may answer at all; false stands for
        // an empty optional, which sends the caller to the whole records.
        QTest::addColumn<QByteArray>("keys");  // empty: not stored
        QTest::addColumn<QByteArray>("outputs");
        QTest::addColumn<bool>("readApart");
        const QByteArray a = "\"" + setupAText + "\":";
        const QByteArray b = "\"" + setupBText + "\":";
        // Left open on purpose. A row adds the key code and modifiers and closes two braces for
        // the button and the setup, then a third one if the record ends there.
        const QByteArray jumpOn = "{\"jump\":{\"keyCode\":";
        QTest::newRow("nothing stored") << QByteArray() << QByteArray() << true;
        QTest::newRow("keys of both setups, no outputs")
            << "{" + a + jumpOn + "1,\"modifiers\":0}}, " + b + jumpOn + "2,\"modifiers\":0}}}"
            << QByteArray() << true;
        // setupA has no keys of its own and comes second in the outputs, so the reading has to
        // step over setupB's entry to reach it.
        QTest::newRow("keys of the other setup, outputs of both")
            << "{" + b + jumpOn + "2,\"modifiers\":0}}}"
            << "{" + b + "{\"custom2\":{\"gamepadButtons\":[\"home\"]}}," + a +
                   "{\"custom1\":{\"gamepadButtons\":[\"home\"]}}}"
            << true;
        // Line breaks and spaces between the parts must not disturb the reading. The empty dash
        // entry has to remove the output derived from key 4.
        QTest::newRow("keys with unknown names skipped, an output entry that removes one")
            << "{" + a +
                   "{\"Jump\":{\"keyCode\":3,\"modifiers\":0},\"dash\":{\"keyCode\":4,\"modifiers\":1}}}"
            << "{\n  " + a + " {\"dash\": {\"gamepadButtons\": []}}\n}\n"
            << true;
        // Record identifiers are matched as UUIDs, not as text, so letter case does not matter.
        QTest::newRow("the identifier in lower case")
            << "{\"" + setupAText.toLower() + "\":" + jumpOn + "5,\"modifiers\":0}}}" << QByteArray() << true;
        QTest::newRow("an empty record") << QByteArray("{}") << QByteArray("{}") << true;
        // The two spellings are one identifier. Which entry counts is then a matter for the whole
        // reading, so the reading apart gives up.
        QTest::newRow("the setup named twice")
            << "{" + a + "{},\"" + setupAText.toLower() + "\":{}}" << QByteArray() << false;
        QTest::newRow("keys not JSON") << QByteArray("{ not json") << QByteArray() << false;
        QTest::newRow("outputs not an object") << QByteArray() << QByteArray("[1]") << false;
        QTest::newRow("the setup's keys do not decode")
            << "{" + a + jumpOn + "\"x\",\"modifiers\":0}}}" << QByteArray() << false;
        QTest::newRow("the setup's outputs do not decode")
            << QByteArray() << "{" + a + "{\"custom1\":{\"keyboard\":{\"keyCode\":1,\"modifiers\":0}}}}"
            << false;
    }
    void oneSetupsTablesReadApartAreTheWholeRecordsOnes() {
        QFETCH(QByteArray, keys);
        QFETCH(QByteArray, outputs);
        QFETCH(bool, readApart);
        UserDefaults store = defaults();
        if (!keys.isEmpty())
            QVERIFY(store.setData(MacBindingStore::profileKeyBindingsKey, keys));
        if (!outputs.isEmpty())
            QVERIFY(store.setData(MacBindingStore::profileOutputBindingsKey, outputs));
        const MacBindingStore bindings(store);
        const std::optional<MacBindingStore::SetupTables> apart = bindings.loadProfileBindingsOf(setupA);
        QCOMPARE(apart.has_value(), readApart);
        // Nothing was set aside by the reading apart.
        QVERIFY(store.unreadableNotices().empty());
        // Without a result there is nothing to compare. The notices were checked first because the
        // whole loads below could set records aside themselves.
        if (!readApart)
            return;
        // Outputs are derived from the keys, so the keys loaded here go into the second call.
        const ProfileKeyBindingTables wholeKeys = bindings.loadProfileKeyBindings();
        const ProfileOutputBindingTables wholeOutputs = bindings.loadProfileOutputBindings(wholeKeys);
        QVERIFY(store.unreadableNotices().empty());
        // Cuts the whole result down to setupA. If the setup has no entry, the result is an empty
        // table set, so the comparison also catches an entry that should not be there.
        const auto onlyA = [](const auto& tables) {
            auto kept = tables;
            kept.eraseIf([](const auto& entry) { return entry.first != setupA; });
            return kept;
        };
        QCOMPARE(apart->keys, onlyA(wholeKeys));
        QCOMPARE(apart->outputs, onlyA(wholeOutputs));
    }

    void savedRecordsReadBackInTheirStoredForm() {
        UserDefaults store = defaults();
        MacBindingStore bindings(store);
        MacKeyBinding chord = key(8, 1);
        // Two strokes, so that saving has to keep the sequence in addition to the single key and
        // modifiers that chord also holds.
        chord.sequence = std::vector<MacKeyStroke>{{40, MacKeyModifiers{1}}, {8, MacKeyModifiers{1}}};
        // Key code 0 is a valid code and must come back as a binding, not as nothing.
        const KeyBindingTable keys{{GameButton::jump, chord}, {GameButton::custom8, key(0)}};
        const ProfileKeyBindingTables profileKeys{{setupA, keys}, {setupB, {}}};
        const OutputBindingTable outputs{
            {GameButton::jump, MacControlOutputBinding{chord, {}}},
            {GameButton::dash, MacControlOutputBinding{std::nullopt, {VirtualGamepadButton::west}}}};
        const ProfileOutputBindingTables profileOutputs{{setupA, outputs}};

        QVERIFY(bindings.saveKeyBindings(keys));
        QVERIFY(bindings.saveProfileKeyBindings(profileKeys));
        QVERIFY(bindings.saveOutputBindings(outputs));
        QVERIFY(bindings.saveProfileOutputBindings(profileOutputs));

        // Loading the global record lays it over the defaults, so what comes back is larger than
        // the two bindings saved. The per-setup records come back as they were.
        KeyBindingTable expectedKeys = MacKeyBinding::defaultBindings();
        for (const auto& [button, binding] : keys)
            expectedKeys.insert_or_assign(button, binding);
        QCOMPARE(bindings.loadKeyBindings(), expectedKeys);
        QCOMPARE(bindings.loadProfileKeyBindings(), profileKeys);
        // Loaded with no key tables, so nothing is derived and the outputs can come from the
        // stored record alone.
        QCOMPARE(bindings.loadProfileOutputBindings({}).at(setupA), outputs);

        // Objects keyed by raw button names and upper-case setup identifiers; empty gamepad lists written.
        const QJsonObject perSetup =
            QJsonDocument::fromJson(*store.data(MacBindingStore::profileOutputBindingsKey)).object();
        QCOMPARE(perSetup.keys(), QStringList{QString::fromLatin1(setupAText)});
        const QJsonObject jump = perSetup.value(QString::fromLatin1(setupAText))
                                     .toObject()
                                     .value(QStringLiteral("jump"))
                                     .toObject();
        // Jump has no gamepad buttons, yet the list must be written: a binding without it would
        // make the whole record unreadable on the next load.
        QVERIFY(jump.value(QStringLiteral("gamepadButtons")).isArray());
        QCOMPARE(jump.value(QStringLiteral("keyboard"))
                     .toObject()
                     .value(QStringLiteral("sequence"))
                     .toArray()
                     .size(),
                 2);
        const QJsonObject global =
            QJsonDocument::fromJson(*store.data(MacBindingStore::outputBindingsKey)).object();
        // QJsonObject lists its keys in sorted order, hence dash before jump.
        QCOMPARE(global.keys(), (QStringList{QStringLiteral("dash"), QStringLiteral("jump")}));
    }

    void aFailedWriteNamesItsRecordAndKeepsTheOldOne() {
        UserDefaults store = defaults();
        MacBindingStore bindings(store);
        // Puts an empty but readable record in place first, which is the old one that has to
        // survive the failure.
        QVERIFY(bindings.saveProfileKeyBindings({}));
        const QTemporaryDir elsewhere;
        const test::UnwritableSetting unwritable(store, QString(MacBindingStore::profileKeyBindingsKey),
                                                 elsewhere.path());
        // Confirms that the block is in effect; otherwise a successful save would say nothing
        // about failures.
        QVERIFY(unwritable.isReady());
        // The failure comes back as a Result whose error text names the record, so the caller can
        // report which one was not saved.
        const Result<void> saved = bindings.saveProfileKeyBindings({{setupA, {{GameButton::jump, key(1)}}}});
        QVERIFY(!saved);
        QCOMPARE(bindings.loadProfileKeyBindings(), ProfileKeyBindingTables{});
        QVERIFY2(saved.error().contains(QLatin1String(MacBindingStore::profileKeyBindingsKey)),
                 qPrintable(saved.error()));
        // The block covers one record, and the failure before it must not stop others from being
        // saved.
        QVERIFY(bindings.saveKeyBindings({}));
    }
};

QTEST_APPLESS_MAIN(tst_MacBindingStore)
#include "tst_MacBindingStore.moc"

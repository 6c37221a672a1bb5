/*
 * Checks how keypad setups changed by another process enter the server's model state, by two
 * routes. One takes a notification's key-value payload and gives no change when the state in it
 * has the wrong type, is too large or cannot be read; the other takes records already loaded from
 * the store. Both start from the fixture's state and give a ModelChange, whose next state, release
 * reason, stores to save and log text are compared with fixed expectations. They differ in what
 * must be saved: the first route names the store, the last layout and the bindings, the second the
 * bindings alone.
 */
#include <QTest>

#include "profiles/GamepadConfigurationProfilePersistence.h"
#include "protocol/coding/JsonCoding.h"
#include "server/MacBindingStore.h"
#include "server/MacExternalProfileUpdates.h"
#include "server/ModelStateFixture.h"

using namespace tavelo;
using test::key;
using Fixture = test::ModelStateFixture;
using Persistence = GamepadConfigurationProfilePersistence;
using Store = ModelChange::Store;

class tst_MacExternalProfileUpdates : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slot of the same name without _data once for each row here. The kind text
    // picks the payload that slot builds.
    void aNotificationCarriesTheStateOrNone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("carried state") << QStringLiteral("carried");
        QTest::newRow("empty list with a layout") << QStringLiteral("empty");
        QTest::newRow("state as text") << QStringLiteral("text");
        QTest::newRow("oversized state") << QStringLiteral("oversized");
        QTest::newRow("a setup that cannot be read") << QStringLiteral("unreadable");
    }
    void aNotificationCarriesTheStateOrNone() {
        QFETCH(QString, kind);
        Fixture f;
        const GamepadConfigurationProfile gamma =
            f.profile(QStringLiteral("Gamma"), GamepadProfileOutputMode::controller);
        // The active ID is a fresh UUID that belongs to neither setup and no default is given, so
        // the code under test has to settle both itself.
        const QByteArray state =
            *Persistence::encodeStoredState({{f.beta, gamma}, QUuid::createUuid(), std::nullopt});

        QVariantMap userInfo;
        if (kind == QLatin1String("carried")) {
            userInfo[QStringLiteral("profileStateData")] = state;
            // Jump gets key 50 in the plain table, while the per-profile table is broken JSON. The
            // broken item must not sink the whole notification: Beta ends up with key 50 in its
            // own table too.
            userInfo[QStringLiteral("keyBindingsData")] =
                QByteArray(R"({"jump":{"keyCode":50,"modifiers":0}})");
            userInfo[QStringLiteral("profileKeyBindingsData")] = QByteArray("not json");
        } else if (kind == QLatin1String("empty")) {
            GamepadCustomization layout;
            layout.labelOverrides[GameButton::pause] = QStringLiteral("Carried");
            userInfo[QStringLiteral("profileStateData")] =
                *Persistence::encodeStoredState({{}, std::nullopt, std::nullopt});
            userInfo[QStringLiteral("activeCustomizationData")] = *json::encodeJson(layout);
        } else if (kind == QLatin1String("text")) {
            // Same content as the carried case, but held as a QString instead of a QByteArray, so
            // the type alone decides the refusal.
            userInfo[QStringLiteral("profileStateData")] = QString::fromUtf8(state);
        } else if (kind == QLatin1String("oversized")) {
            // JSON allows trailing spaces, so only the size can cause the refusal: maxItemBytes
            // spaces plus the state itself are over the limit.
            userInfo[QStringLiteral("profileStateData")] =
                QByteArray(state + QByteArray(MacExternalProfileUpdates::maxItemBytes, ' '));
        } else {
            // A kind without a branch above lands here, so a new row needs its own branch. The
            // text is well-formed JSON, but the setup's id is not a UUID.
            userInfo[QStringLiteral("profileStateData")] =
                QByteArray(R"({"profiles":[{"id":"not a setup"}],"activeProfileID":null})");
        }

        const std::optional<ModelChange> change =
            MacExternalProfileUpdates(f.clock).applyNotification(f.state, userInfo, QStringLiteral("cli"));
        // A refusal is an empty optional, and the return is needed because the checks below
        // dereference the change.
        if (kind != QLatin1String("carried") && kind != QLatin1String("empty")) {
            QVERIFY(!change);
            return;
        }
        QVERIFY(change);
        const MacModelState& next = change->next;
        QCOMPARE(change->releaseReason,
                 std::optional(QStringLiteral("Apply external keypad profile update")));
        QCOMPARE(change->lastReceivedEvent,
                 std::optional(QStringLiteral("Applied keypad profiles from cli")));
        QCOMPARE(change->persist,
                 (std::vector<Store>{Store::profileStore, Store::lastLayout, Store::bindings}));
        QCOMPARE(change->message, PhoneSyncMessage::gamepadProfiles);
        QCOMPARE(
            change->logEvent,
            std::optional(QStringLiteral("gamepad_profiles_applied_from_notification source=cli profile=") +
                          json::uuidText(next.activeGamepadProfileID)));
        if (kind == QLatin1String("carried")) {
            QCOMPARE(next.activeGamepadProfileID, f.beta.id);  // unknown active: the first setup
            QCOMPARE(next.defaultGamepadProfileID, f.beta.id);
            QCOMPARE(next.keyBindings.at(GameButton::jump), key(50));
            QCOMPARE(next.profileKeyBindings.at(f.beta.id).at(GameButton::jump), key(50));
            // Alpha is not among the carried setups, so no key table may remain for it.
            QVERIFY(!next.profileKeyBindings.contains(f.alpha.id));
            QCOMPARE(next.gamepadProfiles.back().id, gamma.id);
        } else {
            QCOMPARE(next.gamepadProfiles.front().name, QStringLiteral("Current Setup"));
            QCOMPARE(Fixture::pauseLabel(next.gamepadCustomization), QStringLiteral("Carried"));
        }
    }

    void storedRecordsAreAdoptedWithTheStoredActiveSetup() {
        Fixture f;
        // The active and the default setup differ, so mixing up the two IDs would fail the checks
        // below.
        const Persistence::LoadedState stored{{f.alpha, f.beta}, f.beta.id, f.alpha.id};
        const ModelChange change = MacExternalProfileUpdates(f.clock).applyStoredRecords(
            f.state, stored, f.state.profileKeyBindings, {}, QStringLiteral("cli"));
        const MacModelState& next = change.next;
        QCOMPARE(next.activeGamepadProfileID, f.beta.id);
        QCOMPARE(next.defaultGamepadProfileID, f.alpha.id);
        // The live tables must follow the newly active setup: jump is key 11, the pause label is
        // Beta's, and Beta's stored outputs equal the live ones.
        QCOMPARE(next.keyBindings.at(GameButton::jump), key(11));
        QCOMPARE(Fixture::pauseLabel(next.gamepadCustomization), QStringLiteral("Beta"));
        QCOMPARE(next.profileOutputBindings.at(f.beta.id), next.outputBindings);
        QCOMPARE(change.releaseReason, std::optional(QStringLiteral("Reload keypad profiles")));
        QCOMPARE(change.lastReceivedEvent,
                 std::optional(QStringLiteral("Reloaded keypad profiles from cli")));
        // The other process owns the store and the last layout.
        QCOMPARE(change.persist, std::vector<Store>{Store::bindings});
        QCOMPARE(change.logEvent,
                 std::optional(QStringLiteral("gamepad_profiles_reloaded source=cli profile=") +
                               json::uuidText(f.beta.id)));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it. The
// guiless main creates a QCoreApplication, which needs no display.
QTEST_GUILESS_MAIN(tst_MacExternalProfileUpdates)
#include "tst_MacExternalProfileUpdates.moc"

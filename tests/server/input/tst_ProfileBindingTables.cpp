/*
 * Checks that copies of ProfileKeyBindingTables share their entries until one is changed, and that
 * the change then stays in that copy. Two tests act on a copy of twoSetups(), the third on tables
 * built separately. sharesEntriesWith() shows whether storage is common, while == and map() show
 * whether contents match; both are needed, since equal tables can be stored apart.
 */
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "server/input/BindingTables.h"

using namespace tavelo;

namespace {

MacKeyBinding key(quint16 code) {
    MacKeyBinding binding;
    binding.keyCode = code;
    return binding;
}

const QUuid kAlpha = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000a}"));
const QUuid kBeta = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000b}"));
// Not in twoSetups(), so it serves both as the setup a change adds and as the one a lookup or
// removal misses.
const QUuid kGamma = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-00000000000c}"));

// Builds new tables on each call: two results are equal but share nothing.
ProfileKeyBindingTables twoSetups() {
    return {{kAlpha, {{GameButton::jump, key(1)}, {GameButton::attack, key(2)}}},
            {kBeta, {{GameButton::jump, key(11)}}}};
}

}  // namespace

class tst_ProfileBindingTables : public QObject {
    Q_OBJECT

private slots:
    // Copies share the tables until one changes; whichever way it changes, the other copies keep what they
    // held (the network thread reads the state a change was built from).
    void aChangedCopyLeavesTheOthersAsTheyWere() {
        const std::vector<std::pair<const char*, std::function<void(ProfileKeyBindingTables&)>>> changes{
            {"one button of a setup",
             [](ProfileKeyBindingTables& t) { t[kBeta][GameButton::jump] = key(12); }},
            {"a setup's table emptied", [](ProfileKeyBindingTables& t) { t[kAlpha].clear(); }},
            {"a new setup", [](ProfileKeyBindingTables& t) { t[kGamma][GameButton::jump] = key(21); }},
            {"a setup's table replaced",
             [](ProfileKeyBindingTables& t) { t.insert_or_assign(kAlpha, KeyBindingTable{}); }},
            {"a setup added in place",
             [](ProfileKeyBindingTables& t) { t.emplace(kGamma, KeyBindingTable{}); }},
            {"a setup removed", [](ProfileKeyBindingTables& t) { QCOMPARE(t.erase(kBeta), std::size_t(1)); }},
            {"setups removed by a rule",
             [](ProfileKeyBindingTables& t) {
                 // A failing QCOMPARE returns from the lambda alone, so the loop below still runs
                 // its own checks for this change.
                 QCOMPARE(t.eraseIf([](const auto& entry) { return entry.first == kAlpha; }), std::size_t(1));
             }},
        };
        for (const auto& [name, change] : changes) {
            const ProfileKeyBindingTables original = twoSetups();
            const ProfileKeyBindingTables sibling = original;
            ProfileKeyBindingTables copy = original;
            // Without sharing beforehand, the check after the change would pass even if nothing
            // had been detached.
            QVERIFY2(copy.sharesEntriesWith(original) && copy == original, name);
            change(copy);
            QVERIFY2(!copy.sharesEntriesWith(original), name);
            QVERIFY2(copy != original, name);
            // Compared with a fresh build, because a write that leaked into the shared entries
            // would alter original and sibling alike.
            QVERIFY2(original.map() == twoSetups().map(), name);
            QVERIFY2(sibling.sharesEntriesWith(original), name);
        }
    }

    // A change that changes nothing keeps the copies shared, so the next comparison is a pointer's.
    void aChangeThatRemovesNothingKeepsTheTablesShared() {
        const ProfileKeyBindingTables original = twoSetups();
        ProfileKeyBindingTables copy = original;
        QCOMPARE(copy.erase(kGamma), std::size_t(0));
        QCOMPARE(copy.eraseIf([](const auto& entry) { return entry.first == kGamma; }), std::size_t(0));
        QVERIFY(copy.sharesEntriesWith(original));
        // Reading leaves them shared too.
        QCOMPARE(copy.tableOf(kBeta), original.tableOf(kBeta));
        // A missing setup gives a null pointer and must not be inserted, as t[kGamma] does in the
        // test above.
        QCOMPARE(copy.tableOf(kGamma), nullptr);
        QCOMPARE(copy.at(kAlpha).at(GameButton::attack), key(2));
        QVERIFY(copy.sharesEntriesWith(original));
    }

    // Equal tables built apart compare equal by their contents.
    void tablesBuiltApartCompareByContent() {
        ProfileKeyBindingTables apart = twoSetups();
        QVERIFY(!apart.sharesEntriesWith(twoSetups()));
        QVERIFY(apart == twoSetups());
        // The setups and buttons stay the same and one key code goes from 2 to 3, so the
        // comparison has to reach the bindings themselves.
        apart[kAlpha][GameButton::attack] = key(3);
        QVERIFY(apart != twoSetups());
        QVERIFY(ProfileKeyBindingTables{} == ProfileKeyBindingTables(ProfileKeyBindingTables::Map{}));
    }
};

QTEST_GUILESS_MAIN(tst_ProfileBindingTables)
#include "tst_ProfileBindingTables.moc"

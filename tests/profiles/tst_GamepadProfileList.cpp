/*
 * Checks a list of gamepad setups that shares its entries between copies yet behaves as a plain
 * value. Copies hold the same setup objects until one list puts another in place, so the tests
 * compare addresses for sharing and contents for independence. Lookup by identifier is compared
 * with a linear search after each kind of change, both in the changed list and in a copy taken
 * before. A long run of random changes then does the same against a std::vector that serves as the
 * model.
 */
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <functional>

#include "profiles/GamepadProfileList.h"

using namespace tavelo;

namespace {

// Each call makes a new identifier, so two setups of the same name are still different setups, to
// equality as well as to indexOf.
GamepadConfigurationProfile named(const QString& name) {
    GamepadConfigurationProfile profile;
    profile.id = QUuid::createUuid();
    profile.name = name;
    return profile;
}

QStringList names(const GamepadProfileList& profiles) {
    QStringList result;
    for (const GamepadConfigurationProfile& profile : profiles)
        result.push_back(profile.name);
    return result;
}

}  // namespace

class TestGamepadProfileList : public QObject {
    Q_OBJECT

private slots:
    // A copy is a value of its own: whatever the original does later leaves it as it was.
    void aCopyKeepsItsSetupsWhateverTheOriginalDoes() {
        GamepadProfileList original{named(QStringLiteral("A")), named(QStringLiteral("B")),
                                    named(QStringLiteral("C"))};
        const GamepadProfileList copy = original;
        // Kept to show at the end that the copy still holds this very object, not an equal one
        // made anew while the original changed.
        const GamepadConfigurationProfile* sharedB = &copy[1];
        QCOMPARE(&original[1], sharedB);  // shared until one of them changes it

        // A setup is changed by copying it out, altering the copy and putting it back with
        // replace. The shared object itself is never written to, which is what keeps the other
        // list as it was.
        GamepadConfigurationProfile renamed = original[1];
        renamed.name = QStringLiteral("B2");
        original.replace(1, renamed);
        original.push_back(named(QStringLiteral("D")));
        original.push_back(named(QStringLiteral("E")));
        // The list is A, B2, C, D, E at this point. Removing index 0 and then E leaves B2, C, D,
        // so index 1 below is C.
        original.erase(0);
        original.eraseIf([](const GamepadConfigurationProfile& p) { return p.name == QStringLiteral("E"); });
        // A setup taken from another list is that list's own, shared.
        original.replaceShared(1, copy.shared(2));
        QCOMPARE(&original[1], &copy[2]);
        // This setup is also named "C" but is a new object with its own identifier. The names of
        // the original therefore read the same while its entry is no longer the copy's, as the
        // address check further down confirms.
        original.replaceShared(
            1, std::make_shared<const GamepadConfigurationProfile>(named(QStringLiteral("C"))));

        QCOMPARE(names(copy), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
        QCOMPARE(&copy[1], sharedB);
        QCOMPARE(names(original),
                 (QStringList{QStringLiteral("B2"), QStringLiteral("C"), QStringLiteral("D")}));
        QVERIFY(&original[1] != &copy[2]);
        QVERIFY(!(copy == original));
        original.clear();
        QVERIFY(original.empty());
        QCOMPARE(copy.size(), std::size_t(3));
    }

    // Equal content compares equal whether or not the setups are shared; one differing setup, a
    // different order or length does not.
    void equalityLooksAtTheSetupsInOrder() {
        const std::vector<GamepadConfigurationProfile> setups{named(QStringLiteral("A")),
                                                              named(QStringLiteral("B"))};
        // The list built here and the one built in the next line each take their own copies from
        // the vector, so their equality has to come from the contents.
        const GamepadProfileList list(setups);
        QVERIFY(list == GamepadProfileList(setups));  // equal setups, none shared
        QVERIFY(list == setups);
        QVERIFY(setups == list);
        QCOMPARE(list.toVector(), setups);

        GamepadProfileList changed = list;
        GamepadConfigurationProfile later = changed.back();
        // A difference in the time stamp alone makes two setups unequal, although identifier and
        // name still agree.
        later.updatedAt += 1;
        changed.replace(1, later);
        QVERIFY(!(changed == list));
        QVERIFY(!(changed == setups));

        // Both entries are the very objects of the first list, so a comparison that ignored the
        // order would wrongly find the lists equal.
        GamepadProfileList reversed;
        reversed.appendShared(list, 1);
        reversed.appendShared(list, 0);
        QVERIFY(!(reversed == list));
        // The shorter list is the beginning of the longer one. Comparing both ways round makes
        // sure that neither side passes for equal once the entries they have in common have
        // matched.
        GamepadProfileList shorter = list;
        shorter.erase(1);
        QVERIFY(!(shorter == list));
        QVERIFY(!(list == shorter));
    }

    // A setup is found by its identifier where it stands (the first of two with one identifier), after
    // every kind of change, in the list changed and in a copy taken before the change.
    void findsEachSetupWhereItStandsAfterEveryChange() {
        const GamepadConfigurationProfile a = named(QStringLiteral("A")), b = named(QStringLiteral("B")),
                                          c = named(QStringLiteral("C")), d = named(QStringLiteral("D"));
        // Keeps the identifier of b, so a search for b has to find B2 wherever that stands.
        GamepadConfigurationProfile b2 = b;
        b2.name = QStringLiteral("B2");
        const GamepadProfileList other{d};
        struct Change {
            const char* what;
            std::function<void(GamepadProfileList&)> make;
            const char* names;  // in list order, apart by spaces
        };
        // The changes build on each other, each starting from the list the one before left, so
        // their order matters. Some put one identifier in twice: in "C B2 C" a search for C gives
        // 0, and once the first is removed, leaving "B2 C", it has to give 1. In "D C A D" the
        // setup B2 has been overwritten, so b is no longer found.
        const std::vector<Change> changes{
            {"made from setups",
             [&](GamepadProfileList& l) {
                 l = GamepadProfileList{a, b, c};
             },
             "A B C"},
            {"a setup changed in place", [&](GamepadProfileList& l) { l.replace(1, b2); }, "A B2 C"},
            {"one put in another's place", [&](GamepadProfileList& l) { l.replace(0, c); }, "C B2 C"},
            {"the first of two removed", [](GamepadProfileList& l) { l.erase(0); }, "B2 C"},
            {"one appended", [&](GamepadProfileList& l) { l.push_back(a); }, "B2 C A"},
            {"one appended from another list", [&](GamepadProfileList& l) { l.appendShared(other, 0); },
             "B2 C A D"},
            {"a shared one put in place", [&](GamepadProfileList& l) { l.replaceShared(0, other.shared(0)); },
             "D C A D"},
            {"some removed",
             [](GamepadProfileList& l) {
                 l.eraseIf(
                     [](const GamepadConfigurationProfile& p) { return p.name == QStringLiteral("C"); });
             },
             "D A D"},
            {"emptied", [](GamepadProfileList& l) { l.clear(); }, ""},
        };
        GamepadProfileList list;
        for (const Change& change : changes) {
            // Copied anew in each round, so that every kind of change is made while another list
            // shares the entries. For the first change this copy is empty.
            const GamepadProfileList before = list;
            const QStringList namesBefore = names(before);
            change.make(list);
            QVERIFY2(names(list).join(u' ') == QLatin1String(change.names), change.what);
            QVERIFY2(names(before) == namesBefore, change.what);
            // Searching the copy as well would reveal a change that altered what both lists use
            // for their lookup.
            for (const GamepadProfileList* l : {static_cast<const GamepadProfileList*>(&list), &before}) {
                for (const GamepadConfigurationProfile& p : {a, b, c, d}) {
                    const auto first =
                        std::find_if(l->begin(), l->end(),
                                     [&p](const GamepadConfigurationProfile& q) { return q.id == p.id; });
                    // The place expected comes from a plain search from the front, which gives the
                    // first of two setups with one identifier, or none when the setup is not
                    // listed.
                    const std::optional<std::size_t> expected =
                        first == l->end() ? std::nullopt : std::optional(std::size_t(first - l->begin()));
                    QVERIFY2(l->indexOf(p.id) == expected, change.what);
                }
            }
        }
    }

    // Read-only code uses the list as it used a vector of setups.
    void readsLikeAVector() {
        const GamepadProfileList list{named(QStringLiteral("A")), named(QStringLiteral("B")),
                                      named(QStringLiteral("C"))};
        const auto found = std::find_if(list.begin(), list.end(), [](const GamepadConfigurationProfile& p) {
            return p.name == QStringLiteral("C");
        });
        QCOMPARE(found - list.begin(), 2);
        QCOMPARE(found->name, QStringLiteral("C"));
        QCOMPARE(list.front().name, QStringLiteral("A"));
        // Iterators can be moved by a number and subtracted from each other, as those of a vector
        // can.
        QCOMPARE((list.end() - 1)->name, QStringLiteral("C"));
        QCOMPARE(std::distance(list.cbegin(), list.cend()), 3);
        QCOMPARE(list.at(1).name, QStringLiteral("B"));
        // The list has three setups, so 3 is the first index past the end; at throws there as
        // std::vector::at does.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.at(3));
        QCOMPARE(list.indexOf(list[2].id), std::optional<std::size_t>(2));
        QCOMPARE(list.indexOf(QUuid::createUuid()), std::nullopt);
    }

    // A list of as many setups as a user may have, changed at random places against a plain vector doing
    // the same: after every change the list reads as the vector, finds every setup where the vector has
    // it, and each copy taken along the way still reads as the vector did then.
    void aLongListChangedAnywhereReadsAsAVectorAndKeepsItsCopies() {
        // The fixed seed gives the same sequence in each run, so a failing step can be reproduced.
        QRandomGenerator random(11);
        std::vector<GamepadConfigurationProfile> model;
        GamepadProfileList list;
        for (int i = 0; i < 150; ++i) {
            model.push_back(named(QString::number(i)));
            list.push_back(model.back());
        }
        std::vector<std::pair<GamepadProfileList, std::vector<GamepadConfigurationProfile>>> copies;
        for (int step = 0; step < 400; ++step) {
            // A place can be drawn only while the model has entries, which the removal below
            // ensures by leaving the last one in. The place is drawn before the kind of change, so
            // swapping the two draws would give another sequence.
            const std::size_t at = random.bounded(quint32(model.size()));
            switch (random.bounded(5)) {
                case 0: {  // a setup changed in place, as a drag step does
                    GamepadConfigurationProfile changed = model[at];
                    changed.name += u'*';
                    model[at] = changed;
                    list.replace(at, changed);
                    break;
                }
                // Unlike the case above, the new setup has an identifier of its own, so the old
                // one must no longer be found at this place.
                case 1:  // another setup put in its place
                    model[at] = named(QStringLiteral("new ") + QString::number(step));
                    list.replace(at, model[at]);
                    break;
                case 2:
                    model.push_back(named(QStringLiteral("added ") + QString::number(step)));
                    list.push_back(model.back());
                    break;
                case 3:
                    if (model.size() > 1) {
                        model.erase(model.begin() + std::ptrdiff_t(at));
                        list.erase(at);
                    }
                    break;
                default:
                    // The list appends from itself, so the source may have to grow while one of
                    // its entries is being read. It also puts an identifier in twice, which is how
                    // the first of two comes to matter in the lookups below.
                    list.appendShared(list, at);
                    model.push_back(model[at]);
                    break;
            }
            // Taken after the change at steps 0, 25, 50 and so on up to 375, which makes 16 pairs,
            // each holding the list and the model of the same moment.
            if (step % 25 == 0)
                copies.emplace_back(list, model);
            QVERIFY2(list == model, qPrintable(QString::number(step)));
            QCOMPARE(list.size(), model.size());
            QCOMPARE(list.back().name, model.back().name);
            // Samples every seventh place. The setup at i may be a later duplicate, so the place
            // expected is that of its first occurrence, which can lie before i.
            for (std::size_t i = 0; i < model.size(); i += 7) {
                const auto first = std::find_if(model.begin(), model.end(),
                                                [&](const auto& p) { return p.id == model[i].id; });
                QCOMPARE(list.indexOf(model[i].id), std::optional(std::size_t(first - model.begin())));
            }
        }
        // Checked after the last step, so the earliest copy has lived through almost 400 changes
        // to the list it was taken from.
        for (const auto& [copy, then] : copies) {
            QVERIFY(copy == then);
            QVERIFY(copy == GamepadProfileList(then));
        }
        // The index equal to the size is out of range for the changed list too, so its size has
        // kept up with all the additions and removals.
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.at(model.size()));
    }
};

QTEST_GUILESS_MAIN(TestGamepadProfileList)
#include "tst_GamepadProfileList.moc"

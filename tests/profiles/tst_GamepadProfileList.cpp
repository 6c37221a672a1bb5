#include <QTest>
#include <algorithm>

#include "profiles/GamepadProfileList.h"

using namespace tavelo;

namespace {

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
        const GamepadConfigurationProfile* sharedB = &copy[1];
        QCOMPARE(&original[1], sharedB);  // shared until one of them changes it

        GamepadConfigurationProfile renamed = original[1];
        renamed.name = QStringLiteral("B2");
        original.replace(1, renamed);
        original.push_back(named(QStringLiteral("D")));
        original.push_back(named(QStringLiteral("E")));
        original.erase(0);
        original.eraseIf([](const GamepadConfigurationProfile& p) { return p.name == QStringLiteral("E"); });
        // A setup taken from another list is that list's own, shared.
        original.replaceShared(1, copy.shared(2));
        QCOMPARE(&original[1], &copy[2]);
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
        const GamepadProfileList list(setups);
        QVERIFY(list == GamepadProfileList(setups));  // equal setups, none shared
        QVERIFY(list == setups);
        QVERIFY(setups == list);
        QCOMPARE(list.toVector(), setups);

        GamepadProfileList changed = list;
        GamepadConfigurationProfile later = changed.back();
        later.updatedAt += 1;
        changed.replace(1, later);
        QVERIFY(!(changed == list));
        QVERIFY(!(changed == setups));

        GamepadProfileList reversed;
        reversed.appendShared(list, 1);
        reversed.appendShared(list, 0);
        QVERIFY(!(reversed == list));
        GamepadProfileList shorter = list;
        shorter.erase(1);
        QVERIFY(!(shorter == list));
        QVERIFY(!(list == shorter));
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
        QCOMPARE((list.end() - 1)->name, QStringLiteral("C"));
        QCOMPARE(std::distance(list.cbegin(), list.cend()), 3);
        QCOMPARE(list.at(1).name, QStringLiteral("B"));
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.at(3));
        QCOMPARE(list.indexOf(list[2].id), std::optional<std::size_t>(2));
        QCOMPARE(list.indexOf(QUuid::createUuid()), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestGamepadProfileList)
#include "tst_GamepadProfileList.moc"

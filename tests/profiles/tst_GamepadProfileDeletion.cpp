/*
 * Checks the deletion of gamepad setups and its undo, with each setup written as one letter so
 * that a list reads as a string such as "ABCDE". An undo row goes through remove, which gives the
 * shortened list and a record, then builds the list as it stands at the time of the undo and hands
 * both to restore. The record carries the deleted setups, so restore has to merge them into a list
 * that may have changed meanwhile. One Letters object serves a whole test function, since results
 * are turned back into letters through the identifiers it holds.
 */
#include <QTest>
#include <map>

#include "profiles/GamepadProfileDeletion.h"

using namespace tavelo;
using Deletion = GamepadProfileDeletion;

namespace {

// Setups named by one letter each; "R" is the setup made for a list left empty, "r" the same renamed.
class Letters {
public:
    // Makes a letter's setup on first use and hands back the stored one afterwards, so the
    // identifier behind "A" agrees between the list before, the deleted set and the later list.
    // The reference stays valid while more letters are added, because std::map does not move its
    // entries.
    const GamepadConfigurationProfile& setup(QChar letter) {
        auto found = m_setups.find(letter);
        if (found == m_setups.end()) {
            GamepadConfigurationProfile made;
            made.name = QString(letter);
            made.customization = GamepadCustomization::makeDefaultKeypad();
            found = m_setups.emplace(letter, made.normalized()).first;
        }
        return found->second;
    }
    // A letter not used before, such as X in "ABDEX", gets its setup here, which is how a row adds
    // a setup after the deletion.
    GamepadProfileList list(const QString& letters) {
        GamepadProfileList list;
        for (const QChar letter : letters)
            list.push_back(setup(letter));
        return list;
    }
    QUuid id(QChar letter) { return setup(letter).id; }
    // The replacement as the editor leaves it once shown: its keypad stored as the landscape layout too,
    // stamped later.
    void holdReplacement(const GamepadConfigurationProfile& made) {
        // The changes go to a copy, so the replacement inside the record differs from the listed
        // one in layout and stamps. The row with the untouched new setup still expects it to
        // vanish on undo, so neither difference may count as an edit.
        GamepadConfigurationProfile shown = made;
        shown.setCustomizationForOrientation(shown.customization, GamepadEditorDeviceOrientation::landscape);
        shown.updatedAt += 5000;
        shown.customization.updatedAt += 5000;
        m_setups.insert_or_assign(QChar(u'R'), shown);
        // Both entries keep one identifier; the name alone tells them apart.
        shown.name = QStringLiteral("r");
        m_setups.insert_or_assign(QChar(u'r'), shown);
    }
    QString letters(const GamepadProfileList& list) const {
        QString result;
        for (const GamepadConfigurationProfile& profile : list)
            result += letterOf(profile.id, profile.name);
        return result;
    }
    // Matches by identifier and, when a name is given, by name too. A listed setup named "r"
    // therefore passes over the R entry, which has the same identifier, and matches the next.
    // Without a name the first match in letter order wins. An unknown setup gives "?", which then
    // shows up in the compared string.
    QString letterOf(const QUuid& id, const QString& name = {}) const {
        for (const auto& [letter, profile] : m_setups) {
            if (profile.id == id && (name.isEmpty() || profile.name == name ||
                                     (letter == u'R' && name == Deletion::replacementName)))
                return QString(letter);
        }
        return QStringLiteral("?");
    }

private:
    std::map<QChar, GamepadConfigurationProfile> m_setups;
};

}  // namespace

// QTest runs the private slots as tests and pairs a slot ending in _data with the one of the same
// name before it, so those two must be renamed together.
class TestGamepadProfileDeletion : public QObject {
    Q_OBJECT

private slots:
    void undoPutsTheSetupsBackIntoTheListAsItIsNow_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QChar>("edited");
        QTest::addColumn<QChar>("defaultSetup");
        QTest::addColumn<QString>("deleted");
        // The list when the deletion is undone, and its edited and default setups when the user chose
        // others since (empty: as the deletion left them).
        QTest::addColumn<QString>("later");
        QTest::addColumn<QString>("laterEdited");
        QTest::addColumn<QString>("laterDefault");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QChar>("expectedEdited");
        QTest::addColumn<QChar>("expectedDefault");

        const auto row = [](const char* name, const char* before, char edited, char defaultSetup,
                            const char* deleted, const char* later, const char* laterEdited,
                            const char* laterDefault, const char* expected, char expectedEdited,
                            char expectedDefault) {
            // The values go in by position, so their order has to follow the addColumn calls
            // above.
            QTest::newRow(name) << QString::fromLatin1(before) << QChar(QLatin1Char(edited))
                                << QChar(QLatin1Char(defaultSetup)) << QString::fromLatin1(deleted)
                                << QString::fromLatin1(later) << QString::fromLatin1(laterEdited)
                                << QString::fromLatin1(laterDefault) << QString::fromLatin1(expected)
                                << QChar(QLatin1Char(expectedEdited)) << QChar(QLatin1Char(expectedDefault));
        };
        row("a setup added and the default chosen since", "ABCDE", 'A', 'A', "C", "ABDEX", "", "D", "ABCDEX",
            'A', 'D');
        row("several across the list", "ABCDE", 'A', 'A', "ACE", "BD", "", "", "ABCDE", 'A', 'A');
        // B, which stood just before C, is gone, so C follows the next earlier neighbour still
        // listed: "ADEX" becomes "ACDEX".
        row("the neighbour before deleted since", "ABCDE", 'A', 'A', "C", "ADEX", "", "", "ACDEX", 'A', 'A');
        // With A gone there is no earlier neighbour to follow, so B goes in front of C, the
        // nearest later one: "DCE" becomes "DBCE".
        row("every earlier neighbour gone", "ABCDE", 'E', 'E', "B", "DCE", "", "", "DBCE", 'E', 'E');
        // C follows B to wherever B now stands, not to its old index 2.
        row("the neighbours moved since", "ABCDE", 'A', 'A', "C", "DABE", "", "", "DABCE", 'A', 'A');
        // Neither A nor C is listed, which leaves the old index: B stood at 1, so "XY" becomes
        // "XBY".
        row("no old neighbour listed", "ABC", 'A', 'A', "B", "XY", "X", "X", "XBY", 'X', 'X');
        row("listed again is not doubled", "ABC", 'A', 'A', "B", "ACB", "", "", "ACB", 'A', 'A');
        // The deletion passed editing from B to C. As C is still the edited setup at the undo, the
        // user chose nothing since and B takes it back.
        row("the edited setup is edited again", "ABC", 'B', 'A', "B", "AC", "", "", "ABC", 'B', 'A');
        row("another setup edited since", "ABC", 'B', 'A', "B", "AC", "A", "", "ABC", 'A', 'A');
        row("the default setup is the default again", "ABCD", 'A', 'C', "C", "ABD", "", "", "ABCD", 'A', 'C');
        row("another default chosen since", "ABCD", 'A', 'C', "C", "ABD", "", "D", "ABCD", 'A', 'D');
        row("all deleted, the new setup untouched", "AB", 'A', 'B', "AB", "R", "", "", "AB", 'A', 'B');
        // A renamed replacement counts as the user's own and stays behind the restored setups, yet
        // A and B become edited and default again because no others were chosen.
        row("all deleted, the new setup renamed", "AB", 'A', 'B', "AB", "r", "", "", "ABr", 'A', 'B');
        row("all deleted, a setup added since", "AB", 'A', 'A', "AB", "RX", "", "", "ABX", 'A', 'A');
    }

    void undoPutsTheSetupsBackIntoTheListAsItIsNow() {
        QFETCH(QString, before);
        QFETCH(QChar, edited);
        QFETCH(QChar, defaultSetup);
        QFETCH(QString, deleted);
        QFETCH(QString, later);
        QFETCH(QString, laterEdited);
        QFETCH(QString, laterDefault);
        QFETCH(QString, expected);
        QFETCH(QChar, expectedEdited);
        QFETCH(QChar, expectedDefault);
        Letters letters;
        ManualClock clock;
        std::set<QUuid> ids;
        for (const QChar letter : deleted)
            ids.insert(letters.id(letter));
        const auto removed = Deletion::remove(
            {letters.list(before), letters.id(edited), letters.id(defaultSetup)}, ids, clock);
        QVERIFY(removed);
        const auto& [left, record] = *removed;
        // The deleted letters all come from the list before, so equal lengths mean that the whole
        // list went, the one case in which a replacement is made.
        QCOMPARE(bool(record.replacement), deleted.size() == before.size());
        if (record.replacement)
            letters.holdReplacement(*record.replacement);

        // The replacement has to be stored before this list is built. Otherwise setup would make a
        // fresh setup for "R" that has nothing to do with the one in the record.
        const Deletion::Setups current{
            letters.list(later),
            laterEdited.isEmpty() ? left.activeProfileID : letters.id(laterEdited.front()),
            laterDefault.isEmpty() ? left.defaultProfileID : letters.id(laterDefault.front())};
        const Deletion::Setups restored = Deletion::restore(current, record);
        QCOMPARE(letters.letters(restored.profiles), expected);
        QCOMPARE(letters.letterOf(restored.activeProfileID), QString(expectedEdited));
        QCOMPARE(letters.letterOf(restored.defaultProfileID), QString(expectedDefault));
        // The setups come back as they were, shared with the record.
        for (const auto& setup : record.deleted) {
            const auto at = restored.profiles.indexOf(setup->id);
            QVERIFY(at);
            // A setup that was listed again keeps the list's own object, so the check for sharing
            // applies just to those that restore put in.
            if (later.contains(setup->name))
                continue;
            // Compares the shared pointers, not the contents, so an equal copy would fail here.
            QCOMPARE(restored.profiles.shared(*at), setup);
        }
    }

    // The rules of the deletion itself, which the editor and a redo share.
    void deletionPassesTheEditedAndDefaultSetupOn() {
        Letters letters;
        ManualClock clock;
        // Each call starts from a new "ABCD" list, while the shared letters keep the identifiers
        // the same from call to call.
        const auto remove = [&](QChar edited, QChar defaultSetup, const QString& deleted) {
            std::set<QUuid> ids;
            for (const QChar letter : deleted)
                ids.insert(letters.id(letter));
            return Deletion::remove(
                {letters.list(QStringLiteral("ABCD")), letters.id(edited), letters.id(defaultSetup)}, ids,
                clock);
        };
        // The edited setup passes to the one now where it stood, else the last; the default follows it.
        auto removed = remove(u'B', u'B', QStringLiteral("AB"));
        // B stood at index 1, and index 1 of the remaining "CD" is D. In the next case D stood at
        // index 3, past the end of "ABC", so the last one, C, takes over.
        QCOMPARE(letters.letters(removed->first.profiles), QStringLiteral("CD"));
        QCOMPARE(letters.letterOf(removed->first.activeProfileID), QStringLiteral("D"));
        QCOMPARE(letters.letterOf(removed->first.defaultProfileID), QStringLiteral("D"));
        removed = remove(u'D', u'A', QStringLiteral("D"));
        QCOMPARE(letters.letterOf(removed->first.activeProfileID), QStringLiteral("C"));
        QCOMPARE(letters.letterOf(removed->first.defaultProfileID), QStringLiteral("A"));
        // A deleted default passes to the edited setup.
        removed = remove(u'A', u'C', QStringLiteral("C"));
        QCOMPARE(letters.letterOf(removed->first.defaultProfileID), QStringLiteral("A"));
        // An emptied list gets one new setup, edited and default.
        removed = remove(u'A', u'A', QStringLiteral("ABCD"));
        QCOMPARE(removed->first.profiles.size(), std::size_t(1));
        QCOMPARE(removed->first.profiles.front().name, Deletion::replacementName);
        QCOMPARE(removed->first.activeProfileID, removed->first.profiles.front().id);
        QCOMPARE(removed->first.defaultProfileID, removed->first.activeProfileID);
        // Nothing listed, nothing deleted.
        QVERIFY(!Deletion::remove({letters.list(QStringLiteral("AB")), letters.id(u'A'), letters.id(u'A')},
                                  {QUuid::createUuid()}, clock));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestGamepadProfileDeletion)
#include "tst_GamepadProfileDeletion.moc"

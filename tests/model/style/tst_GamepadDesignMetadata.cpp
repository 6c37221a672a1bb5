/*
 * Checks how editor metadata for a gamepad document is repaired, compared with its default and
 * moved to and from JSON. Most cases hand an input and the control list from documentControls() to
 * normalized(), which yields an empty optional when nothing differs from the default and otherwise
 * a value with its layer order written out in full. The helpers metadata() and group() start from
 * fixed values, so a row names just the fields it is about. Slots ending in _data fill the rows
 * that Qt Test feeds to the slot of the same name, and the slots share only constants.
 */
#include <QTest>
#include <limits>

#include "model/style/GamepadDesignMetadata.h"

using namespace tavelo;

using Identities = std::vector<GamepadControlIdentity>;
using OptionalMetadata = std::optional<GamepadDesignMetadata>;
// The macro specialises a Qt template, so it has to stand at global scope, outside the anonymous
// namespace below.
Q_DECLARE_METATYPE(OptionalMetadata)

namespace {

// NaN fails every ordered comparison, so a plain clamp could let it through; the rows that use it
// prove that non-finite input is caught separately.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

using Identity = GamepadControlIdentity;

const QUuid stick = QUuid::fromString(u"11111111-2222-3333-4444-555555555555");
// Differs from stick in its first block and is absent from documentControls(), so an identity
// built from it stands for a control that no longer exists.
const QUuid deleted = QUuid::fromString(u"99999999-2222-3333-4444-555555555555");

// The controls of a small document: the ten built-in buttons and one custom stick.
Identities documentControls() {
    // The order built here is the default layer order that the expectations rely on: built-in
    // buttons in enum order, then the stick last.
    Identities identities;
    for (const GameButton button : allCases<GameButton>()) {
        // Stops at the first custom slot, so this relies on the enum listing the built-in buttons
        // before custom1. As a result custom3, used further down, is a valid enum value but not a
        // control of this document.
        if (button == GameButton::custom1)
            break;
        identities.push_back(Identity::builtin(button));
    }
    identities.push_back(Identity::custom(stick));
    return identities;
}

// Lets a row be one expression: the callable edits a default-constructed value through a
// reference, and the edited value is returned.
template <class F>
GamepadDesignMetadata metadata(F&& change) {
    GamepadDesignMetadata result;
    change(result);
    return result;
}

GamepadLayerGroup group(QString name, Identities children) {
    // The id is the same for each group made here, so rows with several groups also show that
    // normalisation does not merge or drop groups because their ids match.
    return GamepadLayerGroup{QUuid::fromString(u"aaaaaaaa-2222-3333-4444-555555555555"), std::move(name),
                             std::move(children), true, false};
}

}  // namespace

class tst_GamepadDesignMetadata : public QObject {
    Q_OBJECT

private slots:
    // Each row reaches the default by a different repair. An empty result lets a document leave
    // the metadata out, so a row that returned a value would mean that harmless leftovers count as
    // content.
    void defaultContentNormalisesToNothing_data() {
        QTest::addColumn<GamepadDesignMetadata>("input");
        QTest::newRow("default") << GamepadDesignMetadata::defaultMetadata();
        QTest::newRow("layer order equal to the controls")
            << metadata([](auto& m) { m.layerOrder = documentControls(); });
        // The deleted control is dropped and the missing ones are appended in document order. That
        // gives the default only because up is the first control; starting with another button
        // would be a real reordering.
        QTest::newRow("partial order that repairs to the default") << metadata([](auto& m) {
            m.layerOrder = {Identity::builtin(GameButton::up), Identity::custom(deleted)};
        });
        // A version under 1 is raised to 1, which is the default, so -3 leaves nothing to keep.
        QTest::newRow("version below one") << metadata([](auto& m) { m.schemaVersion = -3; });
        QTest::newRow("blank notes and tags") << metadata([](auto& m) {
            m.notes = QStringLiteral(" \n ");
            m.tags = {QStringLiteral(" "), QString()};
        });
        // The group loses its only child and is then removed for being empty, which leaves no
        // groups at all.
        QTest::newRow("group of missing controls") << metadata(
            [](auto& m) { m.groups = {group(QStringLiteral("G"), {Identity::custom(deleted)})}; });
    }
    void defaultContentNormalisesToNothing() {
        QFETCH(GamepadDesignMetadata, input);
        QCOMPARE(input.normalized(documentControls()), OptionalMetadata());
    }

    // Known identities keep their first position, while repeats, deleted controls and unused
    // custom slots are dropped. Controls that were not mentioned follow in document order, so the
    // result holds each of the 11 controls once.
    void repairsTheLayerOrder() {
        const auto normal =
            metadata([](auto& m) {
                m.layerOrder = {Identity::builtin(GameButton::map), Identity::builtin(GameButton::map),
                                Identity::custom(deleted), Identity::builtin(GameButton::custom3),
                                Identity::builtin(GameButton::up)};
            }).normalized(documentControls());
        QVERIFY(normal);
        // From map, map, deleted, custom3, up only map and up survive, in that order; the loop
        // then appends the other nine.
        Identities expected{Identity::builtin(GameButton::map), Identity::builtin(GameButton::up)};
        for (const auto& identity : documentControls()) {
            if (identity != expected[0] && identity != expected[1])
                expected.push_back(identity);
        }
        QCOMPARE(normal->layerOrder, expected);

        // Without custom controls the stick drops out; a new control goes on top.
        Identities builtins = documentControls();
        // Removes the stick, which documentControls() puts last, and leaves the ten built-in
        // buttons.
        builtins.pop_back();
        const auto reordered =
            metadata([](auto& m) {
                m.layerOrder = {Identity::custom(stick), Identity::builtin(GameButton::pause)};
            }).normalized(builtins);
        // The stick stood first in the input, so pause moves up to the front once it is dropped,
        // and the nine unmentioned buttons follow.
        QCOMPARE(reordered->layerOrder.front(), Identity::builtin(GameButton::pause));
        QCOMPARE(reordered->layerOrder.size(), builtins.size());
    }

    // Each input has one thing to repair or keep. The expected side still needs the complete layer
    // order, because normalized() writes it out whenever it returns a value, even if the input
    // left it empty.
    void repairsEachField_data() {
        QTest::addColumn<GamepadDesignMetadata>("input");
        QTest::addColumn<GamepadDesignMetadata>("expected");
        QTest::newRow("version kept above one")
            << metadata([](auto& m) { m.schemaVersion = 2; }) << metadata([](auto& m) {
                   m.schemaVersion = 2;
                   m.layerOrder = documentControls();
               });
        // The grid size is held to 4 through 128 and the snap tolerance to 0 through 32; this row
        // falls under both lower bounds and the next one exceeds both upper bounds.
        QTest::newRow("grid low") << metadata([](auto& m) {
            m.grid.gridSize = 2;
            m.grid.snapTolerance = -1;
        }) << metadata([](auto& m) {
            m.grid.gridSize = 4;
            m.grid.snapTolerance = 0;
            m.layerOrder = documentControls();
        });
        QTest::newRow("grid high") << metadata([](auto& m) {
            m.grid.gridSize = 500;
            m.grid.snapTolerance = 40;
        }) << metadata([](auto& m) {
            m.grid.gridSize = 128;
            m.grid.snapTolerance = 32;
            m.layerOrder = documentControls();
        });
        // Non-finite numbers go to the lower bound, not to the default and not to the nearer end:
        // infinity as a tolerance becomes 0 instead of 32.
        QTest::newRow("grid not finite") << metadata([](auto& m) {
            m.grid.gridSize = notANumber;
            m.grid.snapTolerance = infinity;
        }) << metadata([](auto& m) {
            m.grid.gridSize = 4;
            m.grid.snapTolerance = 0;
            m.layerOrder = documentControls();
        });
        // The difference from 16 is tiny but must count. If the check against the default were too
        // lenient, the result would be empty and the stored value lost.
        QTest::newRow("grid barely changed")
            << metadata([](auto& m) { m.grid.gridSize = 16.000001; }) << metadata([](auto& m) {
                   m.grid.gridSize = 16.000001;
                   m.layerOrder = documentControls();
               });
        QTest::newRow("grid switch") << metadata([](auto& m) { m.grid.snapToObjects = false; })
                                     << metadata([](auto& m) {
                                            m.grid.snapToObjects = false;
                                            m.layerOrder = documentControls();
                                        });
        const QUuid guideID = QUuid::fromString(u"bbbbbbbb-2222-3333-4444-555555555555");
        // Only a non-finite position is replaced, by 0. A far negative one such as -5000 is kept
        // unclamped, and guides with equal ids stay separate and in order.
        QTest::newRow("guides") << metadata([&](auto& m) {
            m.guides = {{guideID, GamepadEditorGuideOrientation::vertical, infinity},
                        {guideID, GamepadEditorGuideOrientation::horizontal, -5000},
                        {guideID, GamepadEditorGuideOrientation::horizontal, notANumber}};
        }) << metadata([&](auto& m) {
            m.guides = {{guideID, GamepadEditorGuideOrientation::vertical, 0},
                        {guideID, GamepadEditorGuideOrientation::horizontal, -5000},
                        {guideID, GamepadEditorGuideOrientation::horizontal, 0}};
            m.layerOrder = documentControls();
        });
        // Tags are trimmed, blanks are dropped, and repeats go after trimming, so " a " and "a"
        // become one. Comparison is case-sensitive and sorting puts upper case first: B, a, b.
        QTest::newRow("tags") << metadata([](auto& m) {
            m.tags = {QStringLiteral("b"), QStringLiteral(" a "), QStringLiteral("a"), QString(),
                      QStringLiteral("B")};
        }) << metadata([](auto& m) {
            m.tags = {QStringLiteral("B"), QStringLiteral("a"), QStringLiteral("b")};
            m.layerOrder = documentControls();
        });
        // Two long tags that agree in their first 32 characters are one tag once cut.
        QTest::newRow("long tags") << metadata([](auto& m) {
            m.tags = {QString(40, u't') + u'2', QString(40, u't') + u'1',
                      QString(31, u't') + QStringLiteral(" x")};
        }) << metadata([](auto& m) {
            // The third tag has 33 characters; cutting it to 32 leaves a trailing space, so it is
            // trimmed again and ends at 31. The shorter run of t sorts first as a prefix of the
            // other.
            m.tags = {QString(31, u't'), QString(32, u't')};
            m.layerOrder = documentControls();
        });
        // Trimming comes before the cut to 500. The other order would spend two of the 500
        // characters on the leading spaces and leave 498.
        QTest::newRow("notes") << metadata([](auto& m) {
            m.notes = QStringLiteral("  ") + QString(600, u'n');
        }) << metadata([](auto& m) {
            m.notes = QString(500, u'n');
            m.layerOrder = documentControls();
        });
        QTest::newRow("groups") << metadata([](auto& m) {
            m.groups = {
                group(QStringLiteral("  "), {Identity::custom(deleted), Identity::builtin(GameButton::up),
                                             Identity::builtin(GameButton::up)}),
                group(QStringLiteral("Gone"), {Identity::custom(deleted)}),
                group(QString(60, u'g'), {Identity::custom(stick)})};
        }) << metadata([](auto& m) {
            // A blank name becomes "Group", children lose repeats and deleted controls, the group
            // left without children disappears, and the 60-character name is cut to 48.
            m.groups = {group(QStringLiteral("Group"), {Identity::builtin(GameButton::up)}),
                        group(QString(48, u'g'), {Identity::custom(stick)})};
            m.layerOrder = documentControls();
        });
    }
    void repairsEachField() {
        QFETCH(GamepadDesignMetadata, input);
        QFETCH(GamepadDesignMetadata, expected);
        QCOMPARE(input.normalized(documentControls()), OptionalMetadata(expected));
    }

    // An explicit order equal to the controls is as default as an empty one, so isDefault() needs
    // the control list to decide. Swapping two entries or adding one tag is enough to make it
    // false.
    void isDefaultAnswersForNormalisedMetadata() {
        const Identities controls = documentControls();
        QVERIFY(GamepadDesignMetadata::defaultMetadata().isDefault(controls));
        QVERIFY(metadata([&](auto& m) { m.layerOrder = controls; }).isDefault(controls));
        Identities swapped = controls;
        std::swap(swapped[0], swapped[1]);
        QVERIFY(!metadata([&](auto& m) { m.layerOrder = swapped; }).isDefault(controls));
        QVERIFY(!metadata([](auto& m) { m.tags = {QStringLiteral("a")}; }).isDefault(controls));
        QVERIFY(GamepadEditorGridSettings::defaultSettings().isDefault());
        const GamepadEditorGridSettings shown{true, false, true, 16, 6};
        QVERIFY(!shown.isDefault());
    }

    void json() {
        // The value is normalised before encoding so that it is already in repaired form, and the
        // dereference is valid because these settings differ from the default.
        const auto full = *metadata([](auto& m) {
                               m.schemaVersion = 3;
                               m.layerOrder = documentControls();
                               // Reversing brings the stick to the front, which is why the first
                               // encoded entry is expected to have the kind "custom".
                               std::reverse(m.layerOrder.begin(), m.layerOrder.end());
                               m.groups = {group(QStringLiteral("Sticks"), {Identity::custom(stick)})};
                               m.grid = GamepadEditorGridSettings{true, true, false, 24, 3};
                               m.guides = {{QUuid::fromString(u"bbbbbbbb-2222-3333-4444-555555555555"),
                                            GamepadEditorGuideOrientation::vertical, 12.5}};
                               m.notes = QStringLiteral("Cave theme");
                               m.tags = {QStringLiteral("cave"), QStringLiteral("glow")};
                           }).normalized(documentControls());
        const auto encoded = json::encodeJsonValue(full);
        QVERIFY(encoded.ok());
        const QJsonObject object = encoded->toObject();
        QCOMPARE(object.value(u"layerOrder").toArray().first().toObject().value(u"kind").toString(),
                 QStringLiteral("custom"));
        QCOMPARE(*json::decodeJsonValue<GamepadDesignMetadata>(*encoded), full);

        // With no notes the key is left out instead of being written as null. QJsonObject returns
        // its keys sorted, hence the alphabetical list.
        const auto noNotes = json::encodeJsonValue(GamepadDesignMetadata::defaultMetadata())->toObject();
        QCOMPARE(noNotes.keys(), (QStringList{QStringLiteral("grid"), QStringLiteral("groups"),
                                              QStringLiteral("guides"), QStringLiteral("layerOrder"),
                                              QStringLiteral("schemaVersion"), QStringLiteral("tags")}));

        // Identities may also be stored as text.
        const auto textual = json::decodeJson<GamepadDesignMetadata>(
            R"({"schemaVersion":1,"layerOrder":["builtin.up","pause","11111111-2222-3333-4444-555555555555"],"groups":[],)"
            R"("grid":{"showsGrid":false,"snapToGrid":false,"snapToObjects":true,"gridSize":16,"snapTolerance":6},)"
            R"("guides":[],"notes":null,"tags":[]})");
        QVERIFY2(textual.ok(), qPrintable(textual.error()));
        QCOMPARE(textual->layerOrder,
                 (Identities{Identity::builtin(GameButton::up), Identity::builtin(GameButton::pause),
                             Identity::custom(stick)}));

        const QByteArray grid =
            R"("grid":{"showsGrid":false,"snapToGrid":false,"snapToObjects":true,"gridSize":16,"snapTolerance":6})";
        // Decoding refuses these instead of repairing them: a missing grid, a fractional version,
        // a wrongly cased button name, a malformed id, an unknown orientation, an incomplete
        // group, a numeric tag and an incomplete grid. The document text is the failure message,
        // since a loop has no row names.
        for (
            const QByteArray& bad : std::initializer_list<QByteArray>{
                QByteArray(R"({"schemaVersion":1,"layerOrder":[],"groups":[],"guides":[],"tags":[]})"),
                R"({"schemaVersion":1.5,"layerOrder":[],"groups":[],)" + grid + R"(,"guides":[],"tags":[]})",
                R"({"schemaVersion":1,"layerOrder":["Up"],"groups":[],)" + grid +
                    R"(,"guides":[],"tags":[]})",
                R"({"schemaVersion":1,"layerOrder":[],"groups":[],)" + grid +
                    R"(,"guides":[{"id":"x","orientation":"vertical","position":1}],"tags":[]})",
                R"({"schemaVersion":1,"layerOrder":[],"groups":[],)" + grid +
                    R"(,"guides":[{"id":"bbbbbbbb-2222-3333-4444-555555555555","orientation":"diagonal","position":1}],"tags":[]})",
                R"({"schemaVersion":1,"layerOrder":[],"groups":[{"id":"bbbbbbbb-2222-3333-4444-555555555555","name":"g","children":[],"isLocked":false}],)" +
                    grid + R"(,"guides":[],"tags":[]})",
                R"({"schemaVersion":1,"layerOrder":[],"groups":[],)" + grid + R"(,"guides":[],"tags":[3]})",
                QByteArray(
                    R"({"schemaVersion":1,"layerOrder":[],"groups":[],"grid":{"showsGrid":false},"guides":[],"tags":[]})"),
            })
            QVERIFY2(!json::decodeJson<GamepadDesignMetadata>(bad).ok(), bad.constData());
    }
};

// Runs the slots without creating an application object. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_APPLESS_MAIN(tst_GamepadDesignMetadata)
#include "tst_GamepadDesignMetadata.moc"

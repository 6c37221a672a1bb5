/*
 * Checks the list of setups that GamepadStarterSetups::initialProfiles builds from a layout and a
 * clock. The order tested is the given layout, one setup per controller template, then five
 * samples; several tests reach into the list by index and so depend on that order. A ManualClock
 * fixes the time stamps, and comparable() removes what differs between two builds, so documents
 * made separately can be compared whole. The last test passes the list through the profile list
 * rules and through JSON to show that neither changes it further.
 */
#include <QTest>

#include "profiles/GamepadProfileListRules.h"
#include "profiles/GamepadStarterSetups.h"
#include "profiles/templates/GamepadControllerTemplate.h"
#include "support/PositionalIdentifiers.h"

using namespace tavelo;

namespace {

// Custom controls renumbered by position and the time stamp cleared, so two builds compare.
GamepadCustomization comparable(GamepadCustomization document) {
    // The document is taken by value, so renumbering and clearing touch only this copy and the
    // caller's setup keeps its identifiers and stamp.
    document = testing::withPositionalIdentifiers(std::move(document));
    document.updatedAt = 0;
    return document;
}

// A layout that differs from the default keypad in accent and in one label, so a starter list that
// ignored the layout it was given would be noticed. The label keeps its outer spaces here, which
// is why the first setup is compared with layout.normalized() and not with the layout itself.
GamepadCustomization someLayout() {
    GamepadCustomization layout = GamepadCustomization::makeDefaultKeypad();
    layout.accentStyle = GamepadAccentStyle::pink;
    layout.setLabelOverride(QStringLiteral("  Go  "), GameButton::jump);
    return layout;
}

}  // namespace

class TestGamepadStarterSetups : public QObject {
    Q_OBJECT

private slots:
    void holdsTheLayoutTheTemplatesAndTheSamples() {
        const ManualClock clock(1'700'000'000'000);
        const GamepadCustomization layout = someLayout();
        const GamepadCustomization untouched = layout;
        const auto profiles = GamepadStarterSetups::initialProfiles(layout, clock);

        // The names pin both the order and the length of the list. QCOMPARE leaves the test on a
        // mismatch, so the indexing further down runs only when every expected setup is there.
        QStringList names;
        for (const auto& profile : profiles)
            names.append(profile.name);
        QStringList expected{QStringLiteral("Current Setup")};
        for (const auto kind : allCases<GamepadControllerTemplate>())
            expected.append(templateTitle(kind));
        expected << QStringLiteral("Navigation Left") << QStringLiteral("Actions Left")
                 << QStringLiteral("Dual Stick Shooter") << QStringLiteral("Large Blue")
                 << QStringLiteral("Compact Minimal");
        QCOMPARE(names, expected);

        QCOMPARE(layout, untouched);
        QCOMPARE(profiles.front().customization, layout.normalized());
        for (const auto& profile : profiles) {
            QCOMPARE(profile.outputMode, GamepadProfileOutputMode::keyboard);
            QVERIFY(!profile.landscapeCustomization && !profile.portraitCustomization &&
                    !profile.launchTarget);
            QCOMPARE(profile.updatedAt, 1'700'000'000'000);
            // Normalising again must change nothing, which shows that each document was stored in
            // its normalised form.
            QCOMPARE(profile.customization.normalized(), profile.customization);
        }
        // Index 0 holds the given layout, so template i sits at 1 + i. Both sides go through
        // comparable() because the template is built a second time here, with identifiers and a
        // stamp of its own.
        const auto kinds = allCases<GamepadControllerTemplate>();
        for (std::size_t i = 0; i < kinds.size(); ++i)
            QCOMPARE(comparable(profiles[1 + i].customization),
                     comparable(makeTemplateCustomization(kinds[i])));
    }

    void samplesDifferFromTheDefaultOnlyWhereNamed() {
        const ManualClock clock;
        const auto profiles =
            GamepadStarterSetups::initialProfiles(GamepadCustomization::defaultValue(), clock);
        const GamepadCustomization plain = GamepadCustomization::defaultValue().normalized();
        // The fixed indices follow from the order of the list: the current setup at 0, thirteen
        // templates at 1 to 13, then the samples from Navigation Left at 14 to Compact Minimal at
        // 18. Adding or removing a template shifts all the sample indices used in this test and
        // the next.
        QCOMPARE(profiles[14].customization, plain);

        // The expected document is built by hand from the default with just two fields changed, so
        // comparing it whole also catches a difference the sample should not have.
        GamepadCustomization actionsLeft = GamepadCustomization::defaultValue();
        actionsLeft.layoutMode = GamepadLayoutMode::southpaw;
        actionsLeft.accentStyle = GamepadAccentStyle::purple;
        QCOMPARE(profiles[15].customization, actionsLeft.normalized());
        QCOMPARE(profiles[17].customization.controlScale, GamepadControlScale::large);
        QCOMPARE(profiles[18].customization.showsButtonLabels, false);
        QCOMPARE(profiles[18].customization.controlScale, GamepadControlScale::compact);
    }

    void dualStickShooterAddsFourControls() {
        const ManualClock clock;
        const auto document =
            GamepadStarterSetups::initialProfiles(GamepadCustomization::defaultValue(), clock)[16]
                .customization;
        QCOMPARE(document.accentStyle, GamepadAccentStyle::blue);
        // The count is settled before the loop and the direct indexing below, which would
        // otherwise read past the end of a shorter list.
        QCOMPARE(document.customButtons.size(), std::size_t(4));
        // The built-in buttons stay hidden, as in every new keypad: the four added controls are the elements.
        QCOMPARE(document.elements.size(), std::size_t(4));
        const QStringList labels{QStringLiteral("Left Stick"), QStringLiteral("Right Stick"),
                                 QStringLiteral("Fire"), QStringLiteral("Action")};
        // The same label must appear at the same position in both lists, so the order of the
        // elements follows the order of the custom buttons.
        for (std::size_t i = 0; i < 4; ++i) {
            QCOMPARE(document.customButtons[i].label, labels[qsizetype(i)]);
            QCOMPARE(document.elements[i].label, labels[qsizetype(i)]);
        }
        const auto& fire = document.customButtons[2];
        QCOMPARE(fire.mappedButton, GameButton::jump);
        QCOMPARE(fire.layout.centerY, 0.78);
        QCOMPARE(fire.layout.widthScale, 1.08);
        QCOMPARE(fire.layout.accentStyle, GamepadAccentStyle::monochrome);
        QCOMPARE(fire.layout.shape, GamepadButtonShapeStyle::roundedRectangle);
        const auto& action = document.customButtons[3];
        QCOMPARE(action.mappedButton, GameButton::attack);
        QCOMPARE(action.layout.centerY, 0.52);
        QCOMPARE(action.layout.heightScale, 0.96);
        QCOMPARE(action.layout.accentStyle, GamepadAccentStyle::purple);
        QCOMPARE(document.customButtons[1].mappedButton, GameButton::custom1);
    }

    void twoListsDifferOnlyInIdentifiersAndTimes() {
        ManualClock clock;
        const auto first = GamepadStarterSetups::initialProfiles(someLayout(), clock);
        // The second list is built 5 ms later, so its stamps may differ from the first.
        // comparable() clears the stamp of each customization, and the profiles' own updatedAt is
        // left out of the comparison.
        clock.advance(std::chrono::milliseconds(5));
        const auto second = GamepadStarterSetups::initialProfiles(someLayout(), clock);
        QCOMPARE(first.size(), second.size());
        std::set<QUuid> identifiers;
        for (std::size_t i = 0; i < first.size(); ++i) {
            identifiers.insert(first[i].id);
            identifiers.insert(second[i].id);
            QCOMPARE(first[i].name, second[i].name);
            QCOMPARE(comparable(first[i].customization), comparable(second[i].customization));
        }
        // A set drops repeats, so its size reaches twice the list length only if no identifier
        // occurs twice, within one list or across both. With 19 setups that means 38 entries.
        QCOMPARE(identifiers.size(), first.size() * 2);
    }

    void normalisingTheListTwiceEqualsOnce() {
        const ManualClock clock;
        const auto once = GamepadProfileListRules::normalizedProfiles(
            GamepadStarterSetups::initialProfiles(someLayout(), clock));
        QCOMPARE(GamepadProfileListRules::normalizedProfiles(once), once);
        // The count also shows that the rules dropped none of the starter setups, for example as a
        // repeated identifier.
        QCOMPARE(once.size(), GamepadStarterSetups::starterSetupCount());
        // And what is written reads back unchanged.
        for (const auto& profile : once) {
            const auto reread = json::decodeJson<GamepadConfigurationProfile>(*json::encodeJson(profile));
            QVERIFY(reread);
            QCOMPARE(*reread, profile);
        }
    }
};

QTEST_GUILESS_MAIN(TestGamepadStarterSetups)
#include "tst_GamepadStarterSetups.moc"

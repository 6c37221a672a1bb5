/*
 * Makes the setups a new list starts with: one from the caller's layout, one per controller
 * template, and a fixed group of samples. Samples are built by adjusting a default document and
 * passing it through currentSetup, so they get their identifier, normalising, output mode and time
 * stamp the same way as the first setup. Identifiers are random, so two calls never give equal
 * lists to compare.
 */
#include "profiles/GamepadStarterSetups.h"

#include "profiles/templates/GamepadControllerTemplate.h"

namespace tavelo {

namespace {

const QString currentSetupName = QStringLiteral("Current Setup");

// Navigation Left, Actions Left, Dual Stick Shooter, Large Blue and Compact Minimal.
constexpr std::size_t kSampleSetupCount = 5;

// currentSetup gives its own fixed name, which is replaced here; everything else it sets is kept.
GamepadConfigurationProfile sample(const QString& name, const GamepadCustomization& document,
                                   const Clock& clock) {
    GamepadConfigurationProfile profile = GamepadStarterSetups::currentSetup(document, clock);
    profile.name = name;
    return profile;
}

GamepadCustomization dualStickShooter() {
    GamepadCustomization document = GamepadCustomization::makeDefaultKeypad();
    document.accentStyle = GamepadAccentStyle::blue;
    document.addJoystick(QUuid::createUuid());
    document.addJoystick(QUuid::createUuid());
    // Works on whichever button is last in customButtons, so it has to run right after the
    // addCustomButton call it belongs to. Calling it after both additions would style the second
    // button twice and leave the first as it was added.
    const auto restyleLast = [&](const QString& label, double centerY, double scale,
                                 GamepadAccentStyle accent) {
        GamepadCustomButton& control = document.customButtons.back();
        control.label = label;
        control.layout.centerX = 0.5;
        control.layout.centerY = centerY;
        control.layout.widthScale = scale;
        control.layout.heightScale = scale;
        control.layout.accentStyle = accent;
    };
    document.addCustomButton(QUuid::createUuid(), GameButton::jump);
    restyleLast(QStringLiteral("Fire"), 0.78, 1.08, GamepadAccentStyle::monochrome);
    document.addCustomButton(QUuid::createUuid(), GameButton::attack);
    restyleLast(QStringLiteral("Action"), 0.52, 0.96, GamepadAccentStyle::purple);
    return document;
}

}  // namespace

GamepadConfigurationProfile GamepadStarterSetups::currentSetup(const GamepadCustomization& layout,
                                                               const Clock& clock) {
    GamepadConfigurationProfile profile;
    profile.id = QUuid::createUuid();
    profile.name = currentSetupName;
    // Stores a normalised copy; the caller's layout is not changed.
    profile.customization = layout.normalized();
    profile.outputMode = GamepadProfileOutputMode::keyboard;
    profile.updatedAt = clock.millisecondsSince1970();
    return profile;
}

// One for the current setup, one for each template and five samples: with 4 templates, for
// example, 1 + 4 + 5 = 10.
std::size_t GamepadStarterSetups::starterSetupCount() {
    return 1 + allCases<GamepadControllerTemplate>().size() + kSampleSetupCount;
}

std::vector<GamepadConfigurationProfile> GamepadStarterSetups::initialProfiles(
    const GamepadCustomization& layout, const Clock& clock) {
    std::vector<GamepadConfigurationProfile> profiles;
    profiles.reserve(starterSetupCount());
    // Stays first because GamepadProfileListRules makes the first setup active when the requested
    // one is not in the list.
    profiles.push_back(currentSetup(layout, clock));
    for (const auto controllerTemplate : allCases<GamepadControllerTemplate>())
        profiles.push_back(makeTemplateProfile(controllerTemplate, clock));

    // Every sample has its own document, so a style set for one does not carry over to the next.
    GamepadCustomization navigationLeft = GamepadCustomization::defaultValue();
    navigationLeft.accentStyle = GamepadAccentStyle::monochrome;
    profiles.push_back(sample(QStringLiteral("Navigation Left"), navigationLeft, clock));

    GamepadCustomization actionsLeft = GamepadCustomization::defaultValue();
    actionsLeft.layoutMode = GamepadLayoutMode::southpaw;
    actionsLeft.accentStyle = GamepadAccentStyle::purple;
    profiles.push_back(sample(QStringLiteral("Actions Left"), actionsLeft, clock));

    profiles.push_back(sample(QStringLiteral("Dual Stick Shooter"), dualStickShooter(), clock));

    GamepadCustomization largeBlue = GamepadCustomization::defaultValue();
    largeBlue.controlScale = GamepadControlScale::large;
    largeBlue.accentStyle = GamepadAccentStyle::blue;
    profiles.push_back(sample(QStringLiteral("Large Blue"), largeBlue, clock));

    GamepadCustomization compactMinimal = GamepadCustomization::defaultValue();
    compactMinimal.controlScale = GamepadControlScale::compact;
    compactMinimal.showsButtonLabels = false;
    profiles.push_back(sample(QStringLiteral("Compact Minimal"), compactMinimal, clock));
    // Checks the count against the setups really added, in builds where Q_ASSERT is active;
    // elsewhere a mismatch would only make the reserve above too small or too large.
    Q_ASSERT(profiles.size() == starterSetupCount());
    return profiles;
}

}  // namespace tavelo

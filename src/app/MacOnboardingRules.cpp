/*
 * Decides how the guide moves between its steps and how readiness is worded, using only the
 * arguments passed in. Navigation works on positions in the enum, so the order of its cases is the
 * order of the pages.
 */
#include "app/MacOnboardingRules.h"

#include <algorithm>

namespace tavelo {

namespace {

// Derived from the enum, so it follows when a step is added: four steps give 3.
constexpr int lastIndex = int(enumCaseCount<MacOnboardingStep>()) - 1;

}  // namespace

// Clamping happens on a signed int before the cast to size_t, so going back from the first step
// gives -1, then 0, and not a huge index. From position 2, a delta of 5 gives 7, then 3.
MacOnboardingStep MacOnboardingRules::stepOnboarding(MacOnboardingStep current, int delta) {
    const int index = std::clamp(int(enumPosition(current)) + delta, 0, lastIndex);
    return allCases<MacOnboardingStep>()[size_t(index)];
}

std::optional<MacOnboardingStep> MacOnboardingRules::advanceOnboarding(MacOnboardingStep current) {
    // Without this check the clamp would return the last step again and Next would never finish
    // the guide.
    if (int(enumPosition(current)) >= lastIndex)
        return std::nullopt;
    return stepOnboarding(current, 1);
}

bool MacOnboardingRules::canGoBack(MacOnboardingStep current) {
    return enumPosition(current) > 0;
}

QString MacOnboardingRules::advanceTitle(MacOnboardingStep current) {
    // Asks the same function that does the move, so the button's title cannot disagree with its
    // effect.
    return advanceOnboarding(current) ? QStringLiteral("Next") : QStringLiteral("Finish");
}

QString MacOnboardingRules::onboardingProgressText(const HomeServerFlags& flags) {
    const int ready = HomeStatusRules::readyCount(flags);
    // Two ready checks give "2 of 3 ready".
    return ready == 3 ? QStringLiteral("Ready") : QString::number(ready) + QStringLiteral(" of 3 ready");
}

HomeStatusPill MacOnboardingRules::progressPill(const HomeServerFlags& flags) {
    const bool allReady = HomeStatusRules::readyCount(flags) == 3;
    return {onboardingProgressText(flags),
            allReady ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("list.bullet.clipboard.fill"),
            allReady ? MacInterfaceTone::success : MacInterfaceTone::warning};
}

// Full access is tested before the X11 limit, so it wins if both flags are set; X11-only reach has
// its own wording but still counts as incomplete.
std::array<MacOnboardingStatusRowContent, 3> MacOnboardingRules::statusRows(const HomeServerFlags& flags) {
    return {{
        {QStringLiteral("Input access"),
         flags.accessibilityTrusted           ? QStringLiteral("Allowed")
         : flags.keysReachOnlyX11Applications ? QStringLiteral("X11 apps only")
                                              : QStringLiteral("Needs permission"),
         QStringLiteral("checkmark.shield.fill"), flags.accessibilityTrusted},
        {QStringLiteral("Computer helper"),
         flags.isRunning ? QStringLiteral("Port ") + QString::number(flags.port)
                         : QStringLiteral("Not running"),
         QStringLiteral("dot.radiowaves.left.and.right"), flags.isRunning},
        {QStringLiteral("iPhone"),
         flags.isClientConnected ? flags.clientName : QStringLiteral("Waiting to pair"),
         QStringLiteral("iphone.gen3"), flags.isClientConnected},
    }};
}

}  // namespace tavelo

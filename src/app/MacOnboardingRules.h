#pragma once

#include <QString>
#include <array>
#include <optional>

#include "app/HomeStatusRules.h"
#include "app/MacOnboardingStep.h"

namespace tavelo {

// One of the guide's live status rows.
struct MacOnboardingStatusRowContent {
    QString title;
    QString subtitle;
    QString systemImage;  // the row's own symbol; a complete row shows the check mark instead
    bool isComplete = false;
};

// The setup guide's navigation and readiness decisions, from the step and the published flags alone.
struct MacOnboardingRules {
    // Moves by `delta` steps, held to the first and the last step.
    static MacOnboardingStep stepOnboarding(MacOnboardingStep current, int delta);
    // What Next does: the following step, or none on the last step, where it finishes the guide.
    static std::optional<MacOnboardingStep> advanceOnboarding(MacOnboardingStep current);
    static bool canGoBack(MacOnboardingStep current);
    // "Next", or "Finish" on the last step.
    static QString advanceTitle(MacOnboardingStep current);

    // "Ready" when all three checks are; else "N of 3 ready".
    static QString onboardingProgressText(const HomeServerFlags& flags);
    static HomeStatusPill progressPill(const HomeServerFlags& flags);
    // Input access, the helper, the iPhone: in that order.
    static std::array<MacOnboardingStatusRowContent, 3> statusRows(const HomeServerFlags& flags);
};

}  // namespace tavelo

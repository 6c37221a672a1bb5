/*
 * Maps each guide step to its title, subtitle and symbol name through three separate switches. A
 * new step needs a case in each of them, or it shows up with empty texts and no symbol name.
 */
#include "app/MacOnboardingStep.h"

namespace tavelo {

QString onboardingStepTitle(MacOnboardingStep step) {
    switch (step) {
        case MacOnboardingStep::welcome:
            return QStringLiteral("Welcome");
        case MacOnboardingStep::permissions:
            return QStringLiteral("Permissions");
        case MacOnboardingStep::connect:
            return QStringLiteral("Connect iPhone");
        case MacOnboardingStep::editor:
            return QStringLiteral("Keypad Editor");
    }
    // Without a default label, compilers can warn about a step that has no case; this line then
    // returns a null string for it.
    return {};
}

QString onboardingStepSubtitle(MacOnboardingStep step) {
    switch (step) {
        case MacOnboardingStep::welcome:
            return QStringLiteral("What Tavelo does");
        case MacOnboardingStep::permissions:
            return QStringLiteral("Allow shortcuts and local discovery");
        case MacOnboardingStep::connect:
            return QStringLiteral("Pair over your local network");
        case MacOnboardingStep::editor:
            return QStringLiteral("Build and sync your controls");
    }
    return {};
}

// These are symbol names, not pictures. The permissions name is also written out for the input
// access card and status row, so changing it here leaves those two as they are.
QString onboardingStepSystemImage(MacOnboardingStep step) {
    switch (step) {
        case MacOnboardingStep::welcome:
            return QStringLiteral("macbook.and.iphone");
        case MacOnboardingStep::permissions:
            return QStringLiteral("checkmark.shield.fill");
        case MacOnboardingStep::connect:
            return QStringLiteral("qrcode.viewfinder");
        case MacOnboardingStep::editor:
            return QStringLiteral("slider.horizontal.3");
    }
    return {};
}

}  // namespace tavelo

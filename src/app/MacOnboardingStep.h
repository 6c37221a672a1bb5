#pragma once

#include <QString>
#include <array>

#include "protocol/coding/EnumCoding.h"

namespace tavelo {

// The setup guide's steps, in the order of its step list and of Back and Next.
enum class MacOnboardingStep : quint8 { welcome, permissions, connect, editor };

template <>
struct EnumTraits<MacOnboardingStep> {
    static constexpr std::array<EnumCase<MacOnboardingStep>, 4> cases{{
        {MacOnboardingStep::welcome, "welcome"},
        {MacOnboardingStep::permissions, "permissions"},
        {MacOnboardingStep::connect, "connect"},
        {MacOnboardingStep::editor, "editor"},
    }};
};

// The step's title and subtitle in the step list, and its symbol (the row's and the header tile's).
QString onboardingStepTitle(MacOnboardingStep step);
QString onboardingStepSubtitle(MacOnboardingStep step);
QString onboardingStepSystemImage(MacOnboardingStep step);

}  // namespace tavelo

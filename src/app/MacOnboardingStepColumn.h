#pragma once

#include <array>

#include "app/MacOnboardingStep.h"
#include "design/widgets/GeistSurface.h"

namespace tavelo {

class MacOnboardingStatusRow;
class MacOnboardingStepRow;

// The guide's left column: a row per step, and the live status rows at its foot. It never scrolls: on a
// sheet too short for every step's two-line subtitle, the subtitles give up lines (two, then one, then
// none) so that every title and every status row still shows whole.
class MacOnboardingStepColumn : public GeistSurface {
    Q_OBJECT

public:
    explicit MacOnboardingStepColumn(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    MacOnboardingStepRow* stepRow(MacOnboardingStep step) const { return m_stepRows[enumPosition(step)]; }
    MacOnboardingStatusRow* statusRow(int index) const { return m_statusRows[size_t(index)]; }
    // The subtitle lines each step row has room for now: 2, 1 or 0.
    int subtitleLineCount() const { return m_subtitleLines; }

    static constexpr int columnWidth = 228;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitSubtitles();
    int neededHeight() const;

    std::array<MacOnboardingStepRow*, 4> m_stepRows{};
    std::array<MacOnboardingStatusRow*, 3> m_statusRows{};
    int m_subtitleLines = 2;
};

}  // namespace tavelo

#pragma once

#include <QDialog>

#include "app/InputDeviceAccessProbe.h"
#include "app/MacOnboardingStep.h"

namespace tavelo {

class ColorSchemeSource;
class MacOnboardingView;
class MacScreenActions;

// The setup guide as a sheet: a dialog modal to its window only, at least 740 × 560. Each presentation
// starts on the step asked for (the first, unless the window wants a particular page).
class MacOnboardingSheet : public QDialog {
    Q_OBJECT

public:
    static constexpr QSize minimumSheetSize{740, 560};
    static constexpr QSize idealSheetSize{860, 640};

    MacOnboardingSheet(ColorSchemeSource& schemes, MacScreenActions& actions, InputDeviceAccessProbe probe,
                       QWidget* window);

    void present(MacOnboardingStep step = MacOnboardingStep::welcome);
    MacOnboardingView* guide() const { return m_guide; }

signals:
    // The guide was left through one of its own ways out.
    void guideLeft(bool openEditor);

private:
    MacOnboardingView* m_guide;
};

}  // namespace tavelo

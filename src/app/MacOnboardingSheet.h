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
    // Whether the last press in the sheet before it closed was a key (Escape, Space or Return on one of
    // its buttons) rather than a click.
    bool wasLeftByKeyboard() const { return m_lastPressWasKey; }

signals:
    // The guide was left through one of its own ways out.
    void guideLeft(bool openEditor);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    MacOnboardingView* m_guide;
    bool m_lastPressWasKey = false;
};

}  // namespace tavelo

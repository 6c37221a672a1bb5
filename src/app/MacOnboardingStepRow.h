#pragma once

#include <QAbstractButton>

#include "app/MacOnboardingStep.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

class GeistFocusRing;
class GeistLabel;
class GeistSymbol;

// A step of the guide's step list: its symbol, title and subtitle; a click chooses the step. The chosen
// step's row stands on a raised, outlined background. It shows the focus ring while the keyboard is on it.
class MacOnboardingStepRow : public QAbstractButton {
    Q_OBJECT

public:
    MacOnboardingStepRow(ColorSchemeSource& schemes, MacOnboardingStep step, QWidget* parent = nullptr);

    MacOnboardingStep step() const { return m_step; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    GeistSymbol* symbol() const { return m_symbol; }
    GeistLabel* title() const { return m_title; }
    GeistLabel* subtitle() const { return m_subtitle; }
    // The subtitle's lines: at most 2; 0 leaves the title alone.
    void setSubtitleLineCount(int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MacOnboardingStep m_step;
    bool m_selected = false;
    GeistSymbol* m_symbol;
    GeistLabel* m_title;
    GeistLabel* m_subtitle;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo

#pragma once

#include "design/widgets/GeistSurface.h"

namespace tavelo {

class GeistLabel;

// A numbered instruction of the editor page: the number on a dark badge, a title and its text.
class MacOnboardingInstructionCard : public GeistSurface {
    Q_OBJECT

public:
    MacOnboardingInstructionCard(ColorSchemeSource& schemes, const QString& step, const QString& title,
                                 const QString& text, QWidget* parent = nullptr);

    GeistLabel* stepLabel() const { return m_step; }
    GeistLabel* title() const { return m_title; }
    GeistLabel* text() const { return m_text; }

private:
    GeistLabel* m_step;
    GeistLabel* m_title;
    GeistLabel* m_text;
};

}  // namespace tavelo

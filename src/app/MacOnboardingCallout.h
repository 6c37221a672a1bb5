#pragma once

#include "design/widgets/GeistSurface.h"

namespace tavelo {

class MacOnboardingCardTextBlock;

// A blue note: a symbol before a title and its text.
class MacOnboardingCallout : public GeistSurface {
    Q_OBJECT

public:
    MacOnboardingCallout(ColorSchemeSource& schemes, const QString& title, const QString& text,
                         const QString& systemImage, QWidget* parent = nullptr);

    MacOnboardingCardTextBlock* texts() const { return m_texts; }

private:
    MacOnboardingCardTextBlock* m_texts;
};

}  // namespace tavelo

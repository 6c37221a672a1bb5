#pragma once

#include "design/widgets/GeistSurface.h"

namespace tavelo {

class MacOnboardingCardTextBlock;

// The welcome page's card for one part of Tavelo: an icon tile above a title and a subtitle.
class MacOnboardingFeatureCard : public GeistSurface {
    Q_OBJECT

public:
    MacOnboardingFeatureCard(ColorSchemeSource& schemes, const QString& title, const QString& subtitle,
                             const QString& systemImage, QWidget* parent = nullptr);

    MacOnboardingCardTextBlock* texts() const { return m_texts; }

    // Three cards stand side by side once each can be this wide; below that they stack.
    static constexpr int idealWidth = 200;
    QSize sizeHint() const override;

private:
    MacOnboardingCardTextBlock* m_texts;
};

}  // namespace tavelo

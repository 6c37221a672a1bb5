#pragma once

#include <QWidget>

#include "design/Geist.h"

namespace tavelo {

class ColorSchemeSource;
class GeistLabel;

// The two texts of a guide card, stacked 4 points apart: the title in `gray1000`, then the second text
// in `gray900`, wrapping onto as many lines as it needs.
class MacOnboardingCardTextBlock : public QWidget {
    Q_OBJECT

public:
    MacOnboardingCardTextBlock(ColorSchemeSource& schemes, const QString& title, const QString& text,
                               Geist::TypographyToken titleType, Geist::TypographyToken textType,
                               QWidget* parent = nullptr);

    GeistLabel* title() const { return m_title; }
    GeistLabel* text() const { return m_text; }

private:
    GeistLabel* m_title;
    GeistLabel* m_text;
};

}  // namespace tavelo

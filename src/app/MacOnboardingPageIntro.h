#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GeistLabel;

// The opening of a guide page: a large headline above a body text, both wrapping as they need.
class MacOnboardingPageIntro : public QWidget {
    Q_OBJECT

public:
    MacOnboardingPageIntro(ColorSchemeSource& schemes, const QString& headline, const QString& body,
                           int spacing, QWidget* parent = nullptr);

    GeistLabel* headline() const { return m_headline; }
    GeistLabel* body() const { return m_body; }

private:
    GeistLabel* m_headline;
    GeistLabel* m_body;
};

}  // namespace tavelo

#pragma once

#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class FirstFitLayout;

// The guide's first page: what the computer helper, the iPhone keypad and the keypad editor do, and the
// one network both devices must share.
class MacOnboardingWelcomePage : public QWidget {
    Q_OBJECT

public:
    explicit MacOnboardingWelcomePage(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    FirstFitLayout* featureLayout() const { return m_features; }

private:
    FirstFitLayout* m_features;
};

}  // namespace tavelo

#pragma once

#include <QStringList>
#include <QWidget>

namespace tavelo {

class ColorSchemeSource;
class GeistSymbol;
struct GamepadConfigurationProfile;

// The badges after a setup's name: the attached application, the default setup and the edited one,
// each shown only when it applies, with its help text.
class GamepadSetupBadges : public QWidget {
    Q_OBJECT

public:
    // Point sizes of the application and star badges and of the check.
    GamepadSetupBadges(ColorSchemeSource& schemes, int badgePointSize, int checkPointSize, int spacing,
                       QWidget* parent = nullptr);

    void refresh(bool attached, bool isDefault, bool selected);
    GeistSymbol* applicationBadge() const { return m_application; }
    GeistSymbol* defaultBadge() const { return m_default; }
    GeistSymbol* activeBadge() const { return m_active; }
    // The titles of the badges shown, in order.
    const QStringList& titles() const { return m_titles; }

private:
    GeistSymbol* m_application;
    GeistSymbol* m_default;
    GeistSymbol* m_active;
    QStringList m_titles;
};

}  // namespace tavelo

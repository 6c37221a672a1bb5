#pragma once

#include "design/widgets/GeistSurface.h"

namespace tavelo {

class GeistSymbol;
class MacOnboardingCardTextBlock;
class MacStatusPill;

// One thing the helper needs from this computer: its symbol (a check mark once granted), a title, what
// is or is not allowed, and a pill, "Ready" or "Action needed".
class MacOnboardingPermissionCard : public GeistSurface {
    Q_OBJECT

public:
    MacOnboardingPermissionCard(ColorSchemeSource& schemes, const QString& title, const QString& systemImage,
                                QWidget* parent = nullptr);

    void setState(const QString& subtitle, bool isComplete);
    bool isComplete() const { return m_isComplete; }

    MacOnboardingCardTextBlock* texts() const { return m_texts; }
    GeistSymbol* symbol() const { return m_symbol; }
    MacStatusPill* pill() const { return m_pill; }

private:
    QString m_systemImage;
    bool m_isComplete = false;
    GeistSymbol* m_symbol;
    MacOnboardingCardTextBlock* m_texts;
    MacStatusPill* m_pill;
};

}  // namespace tavelo

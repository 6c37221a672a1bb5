#pragma once

#include "app/MacOnboardingRules.h"
#include "design/widgets/GeistSurface.h"

namespace tavelo {

class GeistLabel;
class GeistSymbol;

// A small live status row of the guide's step list: a symbol (a blue check mark once complete), a title
// and a one-line subtitle.
class MacOnboardingStatusRow : public GeistSurface {
    Q_OBJECT

public:
    explicit MacOnboardingStatusRow(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    void setContent(const MacOnboardingStatusRowContent& content);
    const MacOnboardingStatusRowContent& content() const { return m_content; }

    GeistSymbol* symbol() const { return m_symbol; }
    GeistLabel* title() const { return m_title; }
    GeistLabel* subtitle() const { return m_subtitle; }

private:
    MacOnboardingStatusRowContent m_content;
    GeistSymbol* m_symbol;
    GeistLabel* m_title;
    GeistLabel* m_subtitle;
};

}  // namespace tavelo

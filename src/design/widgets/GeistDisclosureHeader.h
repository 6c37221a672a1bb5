#pragma once

#include <QAbstractButton>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

class GeistFocusRing;

// The header row of a collapsible group: a chevron (right when closed, down when open) and the caller's
// label. A button: a click anywhere on it, Space, Return or Enter toggles the group, and it shows the focus
// ring while the keyboard is on it. To an assistive tool it is a button that is expandable, expanded or
// collapsed with the group, and tells of each change.
class GeistDisclosureHeader final : public QAbstractButton {
    Q_OBJECT

public:
    // Takes ownership of `label`. The chevron is drawn in `tint`.
    GeistDisclosureHeader(ColorSchemeSource& schemes, QWidget* label, Geist::ColorToken tint,
                          QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Chevron;

    Chevron* m_chevron;
    bool m_expanded = false;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo

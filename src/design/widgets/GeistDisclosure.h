#pragma once

#include <QWidget>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

class GeistDisclosureHeader;

// A collapsible group: a header row (a chevron and the caller's label, GeistDisclosureHeader) above content
// that shows only while the group is expanded. A click anywhere on the header, or Space, Return or Enter
// while it has focus, toggles it. Starts closed.
class GeistDisclosure : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `label` and `content`. The chevron is drawn in `tint`.
    GeistDisclosure(ColorSchemeSource& schemes, QWidget* label, QWidget* content,
                    Geist::ColorToken tint = Geist::ColorToken::gray1000, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // Shows or hides the content; signals only when the state changes.
    void setExpanded(bool expanded);

    GeistDisclosureHeader* header() const { return m_header; }
    QWidget* content() const { return m_content; }

signals:
    void expandedChanged(bool expanded);

private:
    GeistDisclosureHeader* m_header;
    QWidget* m_content;
    bool m_expanded = false;
};

}  // namespace tavelo

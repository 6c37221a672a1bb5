#pragma once

#include <QWidget>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

class QVBoxLayout;

namespace tavelo {

// A collapsible group: a header row (a chevron and the caller's label) above content that shows only
// while the group is expanded. A click anywhere on the header, or Space or Return while it has focus,
// toggles it. Starts closed.
class GeistDisclosure : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `label` and `content`. The chevron is drawn in `tint`.
    GeistDisclosure(ColorSchemeSource& schemes, QWidget* label, QWidget* content,
                    Geist::ColorToken tint = Geist::ColorToken::gray1000, QWidget* parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    // Shows or hides the content; signals only when the state changes.
    void setExpanded(bool expanded);

    QWidget* header() const { return m_header; }
    QWidget* content() const { return m_content; }

signals:
    void expandedChanged(bool expanded);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Chevron;

    QWidget* m_header;
    Chevron* m_chevron;
    QWidget* m_content;
    bool m_expanded = false;
};

}  // namespace tavelo

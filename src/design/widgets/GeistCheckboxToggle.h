#pragma once

#include <QAbstractButton>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

class GeistFocusRing;

// A check box in the design's look: a 16-point box, filled and ticked when on, with its title beside it.
// The whole row, title included, toggles it. Checkable: `toggled` reports each change.
class GeistCheckboxToggle : public QAbstractButton {
    Q_OBJECT

public:
    GeistCheckboxToggle(ColorSchemeSource& schemes, const QString& title, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

private:
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo

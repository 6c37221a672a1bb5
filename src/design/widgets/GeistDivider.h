#pragma once

#include <QWidget>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// A hairline in a colour token: horizontal, one point high across the full width, or vertical, one point
// wide down the full height.
class GeistDivider : public QWidget {
    Q_OBJECT

public:
    explicit GeistDivider(ColorSchemeSource& schemes,
                          Geist::ColorToken color = Geist::ColorToken::grayAlpha400,
                          QWidget* parent = nullptr);
    GeistDivider(ColorSchemeSource& schemes, Qt::Orientation orientation,
                 Geist::ColorToken color = Geist::ColorToken::grayAlpha400, QWidget* parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }

    QColor color() const { return Geist::color(m_color, m_scheme.scheme()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Geist::ColorToken m_color;
    Qt::Orientation m_orientation;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

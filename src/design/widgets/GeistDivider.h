#pragma once

#include <QWidget>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// A horizontal hairline, one point high across the full width, in a colour token.
class GeistDivider : public QWidget {
    Q_OBJECT

public:
    explicit GeistDivider(ColorSchemeSource& schemes,
                          Geist::ColorToken color = Geist::ColorToken::grayAlpha400,
                          QWidget* parent = nullptr);

    QColor color() const { return Geist::color(m_color, m_scheme.scheme()); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Geist::ColorToken m_color;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

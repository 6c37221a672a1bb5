#pragma once

#include <QIcon>
#include <QWidget>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// A symbol drawn in one colour token, `pointSize` points square, centred in the widget. Callers that
// line symbols up in a column give the widget a fixed width.
class GeistSymbol : public QWidget {
    Q_OBJECT

public:
    GeistSymbol(ColorSchemeSource& schemes, const QIcon& icon, int pointSize, Geist::ColorToken color,
                QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    QIcon icon() const { return m_icon; }
    void setColorToken(Geist::ColorToken token);
    Geist::ColorToken colorToken() const { return m_color; }
    QColor color() const { return Geist::color(m_color, m_scheme.scheme()); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon m_icon;
    int m_pointSize;
    Geist::ColorToken m_color;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

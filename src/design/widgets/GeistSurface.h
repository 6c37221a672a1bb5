#pragma once

#include <QBoxLayout>
#include <QMargins>
#include <QWidget>
#include <optional>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// How a surface is drawn: a rounded fill with an optional 1-point border, both colour tokens.
struct GeistSurfaceStyle {
    Geist::ColorToken fill = Geist::ColorToken::gray100;
    std::optional<Geist::ColorToken> border = Geist::ColorToken::grayAlpha400;
    qreal cornerRadius = 6;  // points
    bool capsule = false;    // rounds the ends fully, whatever the height
    QMargins padding;        // points between the edge and the content

    static GeistSurfaceStyle rounded(Geist::ColorToken fill, std::optional<Geist::ColorToken> border,
                                     qreal cornerRadius, const QMargins& padding = {}) {
        return {fill, border, cornerRadius, false, padding};
    }
    static GeistSurfaceStyle capsuleShaped(Geist::ColorToken fill, std::optional<Geist::ColorToken> border,
                                           const QMargins& padding = {}) {
        return {fill, border, 0, true, padding};
    }
};

// A container drawn as a rounded shape: the cards, tiles, chips, rows and badges of the screens. Its
// content goes into `contentLayout()`, a vertical box by default, inside the padding.
class GeistSurface : public QWidget {
    Q_OBJECT

public:
    GeistSurface(ColorSchemeSource& schemes, const GeistSurfaceStyle& style, QWidget* parent = nullptr);

    const GeistSurfaceStyle& surfaceStyle() const { return m_style; }
    void setSurfaceStyle(const GeistSurfaceStyle& style);

    QBoxLayout* contentLayout() const { return m_layout; }
    ColorScheme colorScheme() const { return m_scheme.scheme(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GeistSurfaceStyle m_style;
    QBoxLayout* m_layout;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

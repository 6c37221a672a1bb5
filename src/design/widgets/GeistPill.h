#pragma once

#include <QIcon>

#include "design/widgets/GeistSurface.h"

namespace tavelo {

class GeistLabel;
class GeistSymbol;

// The colours of a pill: its text and symbol, its fill and its border.
struct GeistPillColors {
    Geist::ColorToken text = Geist::ColorToken::gray900;
    Geist::ColorToken fill = Geist::ColorToken::gray100;
    Geist::ColorToken border = Geist::ColorToken::grayAlpha400;
};

// A capsule holding an optional symbol and a one-line text: status pills and count badges. Its height
// is that of its content and padding; its text is cut with an ellipsis when the width offered is short.
class GeistPill : public GeistSurface {
    Q_OBJECT

public:
    GeistPill(ColorSchemeSource& schemes, const QString& text, const QIcon& icon,
              Geist::TypographyToken typography, const GeistPillColors& colors, const QMargins& padding,
              QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    void setIcon(const QIcon& icon);
    void setColors(const GeistPillColors& colors);
    const GeistPillColors& colors() const { return m_colors; }

    GeistLabel* label() const { return m_label; }

private:
    GeistPillColors m_colors;
    GeistSymbol* m_symbol;
    GeistLabel* m_label;
};

}  // namespace tavelo

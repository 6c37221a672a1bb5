#pragma once

#include <QString>
#include <QWidget>

#include "design/Geist.h"
#include "design/GeistTypographyModifier.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// One line of text that changes many times a second (the last event): in one of the design's text styles
// and colour tokens, cut at its right end with an ellipsis when it does not fit. Its size hint is the same
// whatever the text (one line high, as narrow as an ellipsis); it takes the width its layout gives it. A
// new text repaints the line alone: unlike a label it never asks its layout to run again, so nothing
// around it moves or is laid out anew.
class GeistTextLine : public QWidget {
    Q_OBJECT

public:
    GeistTextLine(ColorSchemeSource& schemes, Geist::TypographyToken typography,
                  Geist::ColorToken color = Geist::ColorToken::gray1000, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void setText(const QString& text);

    // The text as it is drawn at the current width: whole, or cut with an ellipsis.
    QString shownText() const;
    const QFont& textFont() const { return m_style.font; }
    QColor textColor() const { return Geist::color(m_color, m_scheme.scheme()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    GeistTextStyle m_style;
    Geist::ColorToken m_color;
    QSize m_sizeHint;  // worked out once: the style never changes
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

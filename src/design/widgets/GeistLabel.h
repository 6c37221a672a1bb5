#pragma once

#include <QLabel>
#include <QStringList>
#include <array>
#include <optional>

#include "design/Geist.h"
#include "design/GeistTypographyModifier.h"
#include "design/widgets/GeistSchemeLink.h"
#include "design/widgets/GeistTextWidthMemo.h"

namespace tavelo {

// Plain text in one of the design's text styles and colour tokens, in the current colour scheme.
//
// The label sets its own lines: it wraps onto at most `maximumLineCount` lines (0: as many as the text
// needs; the default is one), spaces them by the style's line spacing, and cuts the last line at its end
// with an ellipsis. A one-line label may first shrink its text down to `minimumScaleFactor`. Selectable
// text is drawn by QLabel itself so selection works: on one line it is cut at the label's edge; allowed
// more lines, it wraps at word boundaries onto as many lines as it needs (QLabel's word wrap), so a long
// value grows the label's height, never its minimum width beyond its longest word.
class GeistLabel : public QLabel {
    Q_OBJECT

public:
    GeistLabel(ColorSchemeSource& schemes, const QString& text, Geist::TypographyToken typography,
               Geist::ColorToken color = Geist::ColorToken::gray1000, QWidget* parent = nullptr);

    Geist::TypographyToken typography() const { return m_style.token; }
    void setTypography(Geist::TypographyToken token);

    Geist::ColorToken colorToken() const { return m_color; }
    void setColorToken(Geist::ColorToken token);

    int maximumLineCount() const { return m_maximumLineCount; }
    void setMaximumLineCount(int lines);

    qreal minimumScaleFactor() const { return m_minimumScaleFactor; }
    void setMinimumScaleFactor(qreal factor);

    // Makes the text selectable with the mouse and copyable with the keyboard.
    void setSelectable(bool selectable);

    // Draws every digit at one width, for numbers that should not shift as they change.
    bool hasMonospacedDigits() const { return m_monospacedDigits; }
    void setMonospacedDigits(bool monospaced);

    const GeistTextStyle& textStyle() const { return m_style; }
    QColor textColor() const { return Geist::color(m_color, m_scheme.scheme()); }
    ColorScheme colorScheme() const { return m_scheme.scheme(); }

    // The font and lines the label shows at `width` points.
    struct Lines {
        QFont font;
        QStringList lines;
    };
    Lines linesForWidth(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool drawnByQLabel() const;
    void syncWordWrap();
    qreal heightOf(const QFont& font, int lineCount) const;
    Lines brokenIntoLines(qreal width) const;
    void restyle();

    GeistTextStyle m_style;
    Geist::ColorToken m_color;
    int m_maximumLineCount = 1;
    qreal m_minimumScaleFactor = 1;
    bool m_monospacedDigits = false;
    GeistSchemeLink m_scheme;
    GeistTextWidthMemo m_textWidths;
    // The last few line breaks worked out: layouts ask for the height at a width many times while they
    // settle, and each answer lays the text out anew.
    struct BrokenLines {
        QString text;
        QFont font;
        qreal width = 0;
        int maximumLineCount = 0;
        qreal minimumScaleFactor = 0;
        Lines lines;
    };
    mutable std::array<std::optional<BrokenLines>, 4> m_brokenLines;
    mutable int m_nextBrokenLines = 0;
};

}  // namespace tavelo

#pragma once

#include <QFont>
#include <QString>
#include <array>

namespace tavelo {

// The advance widths, in points, of the few texts one widget measures over and over: layouts ask a
// widget for its size hints many times while they settle, and each measurement shapes the text anew.
// Each (font, text) is shaped once while it stays among the last few measured.
class GeistTextWidthMemo {
public:
    qreal width(const QFont& font, const QString& text) const;

private:
    struct Measured {
        QFont font;
        QString text;
        qreal width = 0;
        bool kept = false;
    };
    // A widget measures its text in its natural and its smallest font, and perhaps in the fonts of one
    // other state.
    static constexpr int capacity = 4;

    mutable std::array<Measured, capacity> m_measured;
    mutable int m_next = 0;
};

}  // namespace tavelo

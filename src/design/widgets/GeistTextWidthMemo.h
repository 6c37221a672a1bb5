#pragma once

#include <QFont>
#include <QString>
#include <vector>

namespace tavelo {

// The advance widths, in points, of the few texts one widget measures over and over: layouts ask a
// widget for its size hints many times while they settle, and each measurement shapes the text anew.
// Each (font, text) is shaped once while it stays among the last `capacity` measured.
class GeistTextWidthMemo {
public:
    // A widget measures its text in its natural and its smallest font, and perhaps in the fonts of one
    // other state.
    static constexpr int widgetCapacity = 4;

    explicit GeistTextWidthMemo(int capacity = widgetCapacity);

    qreal width(const QFont& font, const QString& text) const;

private:
    struct Measured {
        QFont font;
        QString text;
        qreal width = 0;
        bool kept = false;
    };
    mutable std::vector<Measured> m_measured;
    mutable int m_next = 0;
};

}  // namespace tavelo

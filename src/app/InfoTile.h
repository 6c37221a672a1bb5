#pragma once

#include "design/widgets/GeistSurface.h"

namespace tavelo {

class GeistLabel;

// A caption over a one-line value, 56 points high; a long value shrinks to 0.7 of its size, then is cut.
class InfoTile : public GeistSurface {
    Q_OBJECT

public:
    InfoTile(ColorSchemeSource& schemes, const QString& title, const QString& value, bool mono,
             QWidget* parent = nullptr);
    void setValue(const QString& value);
    GeistLabel* valueLabel() const { return m_value; }

    static constexpr int tileHeight = 56;

private:
    GeistLabel* m_value;
};

}  // namespace tavelo

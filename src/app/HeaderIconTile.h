#pragma once

#include "design/widgets/GeistSurface.h"

namespace tavelo {

class GeistSymbol;

// The 48-point tile at the start of a page or sheet header: a 24-point symbol on a grey rounded square.
class HeaderIconTile : public GeistSurface {
    Q_OBJECT

public:
    HeaderIconTile(ColorSchemeSource& schemes, const QString& systemImage, QWidget* parent = nullptr);

    void setSystemImage(const QString& systemImage);
    GeistSymbol* symbol() const { return m_symbol; }

private:
    GeistSymbol* m_symbol;
};

}  // namespace tavelo

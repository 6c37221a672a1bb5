#pragma once

#include "app/MacInterfaceTone.h"
#include "design/widgets/GeistSurface.h"

namespace tavelo {

class GeistLabel;

// A full-width notice with the warning triangle, in a tone's colours.
class MessageRow : public GeistSurface {
    Q_OBJECT

public:
    MessageRow(ColorSchemeSource& schemes, const QString& text, MacInterfaceTone tone,
               QWidget* parent = nullptr);
    GeistLabel* label() const { return m_label; }

private:
    GeistLabel* m_label;
};

}  // namespace tavelo

#pragma once

#include <QString>
#include <QStringList>

namespace tavelo {

// The symbol images the helper names: every symbol a screen, a menu, a control face or the built-in theme
// draws. Each has an SVG of our own in the resources, drawn in black on a 24 × 24 grid and tinted when
// drawn.
class GamepadSymbolCatalog {
public:
    static const QStringList& names();
    static bool contains(const QString& name);
    // The resource path of the symbol's SVG, or an empty text for a name we have no icon for.
    static QString resourcePath(const QString& name);
};

}  // namespace tavelo

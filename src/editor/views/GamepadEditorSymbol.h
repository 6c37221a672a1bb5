#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace tavelo {

// A named symbol of our set as an icon that the kit tints to its text colour.
QIcon gamepadEditorSymbol(const QString& name);
// The symbol drawn in `color`, for views that do not tint their icons themselves (lists, tool bars).
// Drawn when first shown, and then once per (name, colour) for every caller: a row per setup asks for the
// same few symbols, and each drawing holds a 96-pixel square image. Main thread.
QIcon gamepadEditorSymbol(const QString& name, const QColor& color);

}  // namespace tavelo

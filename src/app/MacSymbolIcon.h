#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace tavelo {

// A named symbol from our own set as an icon the kit tints to its text colour.
QIcon macSymbolIcon(const QString& name);
// The symbol drawn in `color`, for views that do not tint their icons themselves (lists, tool bars).
QIcon macSymbolIcon(const QString& name, const QColor& color);

}  // namespace tavelo

#pragma once

#include <QIcon>
#include <QString>

namespace tavelo {

// A named symbol from our own set as an icon the kit tints to its text colour.
QIcon macSymbolIcon(const QString& name);

}  // namespace tavelo

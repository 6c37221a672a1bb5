#pragma once

#include <QIcon>
#include <QString>

namespace tavelo {

// A named symbol of our set as an icon that the kit tints to its text colour.
QIcon gamepadEditorSymbol(const QString& name);

}  // namespace tavelo

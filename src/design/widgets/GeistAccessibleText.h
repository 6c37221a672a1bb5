#pragma once

#include <QString>

class QWidget;

namespace tavelo {

// Qt tells assistive tools of every name or description set on a widget, even the one it had: a view that
// sets its texts again at each refresh sets them through these, so only a new text is told.
void setAccessibleNameIfNew(QWidget* widget, const QString& name);
void setAccessibleDescriptionIfNew(QWidget* widget, const QString& description);

}  // namespace tavelo

/*
 * Compares each new text with the one the widget holds and sets it only if they differ; the widget
 * must not be null.
 */
#include "design/widgets/GeistAccessibleText.h"

#include <QWidget>

namespace tavelo {

void setAccessibleNameIfNew(QWidget* widget, const QString& name) {
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

void setAccessibleDescriptionIfNew(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

}  // namespace tavelo

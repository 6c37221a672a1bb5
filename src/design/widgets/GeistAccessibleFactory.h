#pragma once

#include <QAccessible>
#include <QLatin1StringView>
#include <QObject>

namespace tavelo {

// Makes widgets of class `Widget` answer assistive tools through `Interface` (constructed from the
// widget); once per process. Call it in the widget's constructor before anything there can ask Qt for
// the widget's interface (setting its accessible name does), since Qt keeps the first interface it makes.
template <class Widget, class Interface>
void useAccessibleInterface() {
    static const bool installed = [] {
        QAccessible::installFactory([](const QString& className, QObject* object) -> QAccessibleInterface* {
            if (!object || !object->isWidgetType() ||
                className != QLatin1StringView(Widget::staticMetaObject.className()))
                return nullptr;
            return new Interface(static_cast<Widget*>(object));
        });
        return true;
    }();
    (void)installed;
}

}  // namespace tavelo

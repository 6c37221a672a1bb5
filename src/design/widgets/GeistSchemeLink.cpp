#include "design/widgets/GeistSchemeLink.h"

#include <QWidget>

namespace tavelo {

GeistSchemeLink::GeistSchemeLink(ColorSchemeSource& source, QWidget* widget, std::function<void()> restyle)
    : m_source(&source), m_lastKnown(source.colorScheme()) {
    // The widget is the connection's context, so the link ends with it.
    QObject::connect(&source, &ColorSchemeSource::colorSchemeChanged, widget,
                     [this, restyle = std::move(restyle)](ColorScheme scheme) {
                         m_lastKnown = scheme;
                         restyle();
                     });
}

ColorScheme GeistSchemeLink::scheme() const {
    return m_source ? m_source->colorScheme() : m_lastKnown;
}

}  // namespace tavelo

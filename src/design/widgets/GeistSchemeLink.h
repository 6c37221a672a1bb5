#pragma once

#include <QPointer>
#include <functional>

#include "design/ColorScheme.h"
#include "design/ColorSchemeSource.h"

class QWidget;

namespace tavelo {

// Keeps one widget of the kit in step with the shared colour-scheme source: `restyle` runs whenever the
// source announces a change, and stops running once the widget is gone. A source that goes away before
// the widget leaves it in the last scheme it reported.
class GeistSchemeLink {
public:
    GeistSchemeLink(ColorSchemeSource& source, QWidget* widget, std::function<void()> restyle);
    // The connection refers to this object, so it stays where the widget holds it.
    GeistSchemeLink(const GeistSchemeLink&) = delete;
    GeistSchemeLink& operator=(const GeistSchemeLink&) = delete;

    ColorScheme scheme() const;

private:
    QPointer<ColorSchemeSource> m_source;
    ColorScheme m_lastKnown;
};

}  // namespace tavelo

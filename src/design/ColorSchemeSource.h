#pragma once

#include <QObject>

#include "design/ColorScheme.h"

namespace tavelo {

// Where the chrome learns the current light or dark scheme. Styles are resolved for the scheme it
// reports, and again whenever it announces a change.
class ColorSchemeSource : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    virtual ColorScheme colorScheme() const = 0;

signals:
    void colorSchemeChanged(tavelo::ColorScheme scheme);
};

// A scheme that changes only when told to, for screens tested without a desktop.
class ManualColorSchemeSource final : public ColorSchemeSource {
    Q_OBJECT

public:
    explicit ManualColorSchemeSource(ColorScheme scheme = ColorScheme::light, QObject* parent = nullptr)
        : ColorSchemeSource(parent), m_scheme(scheme) {}

    ColorScheme colorScheme() const override { return m_scheme; }

    void setColorScheme(ColorScheme scheme) {
        if (scheme == m_scheme)
            return;
        m_scheme = scheme;
        emit colorSchemeChanged(scheme);
    }

private:
    ColorScheme m_scheme;
};

}  // namespace tavelo

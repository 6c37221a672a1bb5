#pragma once

#include <QWidget>

#include "design/GeistScreenBackgroundModifier.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// A window's content area: the screen background fills it edge to edge, and the style's foreground
// becomes the text colour that plain Qt widgets inside it inherit. Pages and windows put their content
// in it (it has no layout of its own).
class GeistScreenBackground : public QWidget {
    Q_OBJECT

public:
    explicit GeistScreenBackground(ColorSchemeSource& schemes, QWidget* parent = nullptr);

    GeistScreenBackgroundAppearance appearance() const {
        return GeistScreenBackgroundModifier{}.resolve(m_scheme.scheme());
    }
    ColorScheme colorScheme() const { return m_scheme.scheme(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

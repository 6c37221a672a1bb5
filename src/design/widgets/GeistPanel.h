#pragma once

#include <QBoxLayout>
#include <QWidget>

#include "design/GeistPanelModifier.h"
#include "design/widgets/GeistSchemeLink.h"
#include "design/widgets/GeistShadowCache.h"

namespace tavelo {

// A panel of the chrome: the style's padding, rounded background and border, and, when raised, its
// shadow. A widget cannot draw outside itself, so a raised panel keeps room for its shadow along its own
// bottom edge and draws the panel shape above it. The panel takes all the width it is given;
// its content goes into `contentLayout()`, a vertical box by default, inside the padding.
class GeistPanel : public QWidget {
    Q_OBJECT

public:
    explicit GeistPanel(ColorSchemeSource& schemes, GeistPanelModifier modifier = {},
                        QWidget* parent = nullptr);

    GeistPanelModifier modifier() const { return m_modifier; }

    GeistPanelAppearance appearance() const { return m_modifier.resolve(m_scheme.scheme()); }
    ColorScheme colorScheme() const { return m_scheme.scheme(); }

    // Where the panel shape lies within the widget: all of it unless there is a shadow to make room for.
    QRectF panelRect() const;

    QBoxLayout* contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    GeistPanelModifier m_modifier;
    QBoxLayout* m_layout;
    GeistShadowCache m_shadow;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

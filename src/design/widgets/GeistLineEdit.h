#pragma once

#include <QLineEdit>

#include "design/GeistInputModifier.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

class GeistFocusRing;

// A single-line text field in the chrome's look: no system bezel, the style's text, padding, height,
// rounded background and border, in the current colour scheme, and the kit's focus ring.
class GeistLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit GeistLineEdit(ColorSchemeSource& schemes, Geist::ControlSize size = Geist::ControlSize::medium,
                           QWidget* parent = nullptr);

    Geist::ControlSize controlSize() const { return m_modifier.size; }

    GeistInputAppearance appearance() const { return m_modifier.resolve(m_scheme.scheme()); }
    ColorScheme colorScheme() const { return m_scheme.scheme(); }

    // The style's height, whatever the desktop's field metrics say.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    GeistInputModifier m_modifier;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo

#pragma once

#include <QBasicTimer>
#include <QWidget>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// An indeterminate progress indicator: twelve spokes around a centre, the brightest one turning. It
// turns only while it is visible, so a hidden spinner costs no repaints.
class GeistSpinner : public QWidget {
    Q_OBJECT

public:
    // `diameter` in points; the small control size uses 16.
    GeistSpinner(ColorSchemeSource& schemes, int diameter = 16,
                 Geist::ColorToken color = Geist::ColorToken::gray900, QWidget* parent = nullptr);

    bool isSpinning() const { return m_timer.isActive(); }
    // Which spoke is brightest, 0 to 11.
    int phase() const { return m_phase; }
    ColorScheme colorScheme() const { return m_scheme.scheme(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    int m_diameter;
    Geist::ColorToken m_color;
    int m_phase = 0;
    QBasicTimer m_timer;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"
#include "design/widgets/GeistSegmentedControlAccessibility.h"

namespace tavelo {

// Mutually exclusive choices drawn as one control: a grey track holding equal segments, the chosen one
// raised on the background colour, or (the editor's forms) filled with the strongest grey. A click or the
// arrow keys report the user's choice through `activated`; what is selected stays the owner's to decide,
// so `setCurrentIndex` never signals and a click alone does not move the selection.
class GeistSegmentedControl : public QWidget {
    Q_OBJECT

public:
    enum class Look {
        raised,  // the chosen segment on the background colour, titles in label13
        filled,  // 32 points high, segments 2 apart, the chosen one gray1000; titles in button14, shrinking
                 // to 0.72 of their size before they are cut
    };
    // Draws segment `index`'s content in `area` in `color`, instead of its title (which stays its name).
    using SegmentPainter = std::function<void(QPainter&, int index, const QRectF& area, const QColor& color)>;

    GeistSegmentedControl(ColorSchemeSource& schemes, const QStringList& titles,
                          Geist::ControlSize size = Geist::ControlSize::small, QWidget* parent = nullptr);
    ~GeistSegmentedControl() override;

    int count() const { return int(m_titles.size()); }
    QString title(int index) const { return m_titles.value(index); }

    void setLook(Look look);
    void setSegmentPainter(SegmentPainter painter);
    // The titles, when the options change; the selection is cleared.
    void setTitles(const QStringList& titles);

    // -1 when nothing is selected; an index out of range selects nothing.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    // Where segment `index` is drawn, in widget coordinates; empty for an index out of range.
    QRect segmentRect(int index) const;
    ColorScheme colorScheme() const { return m_scheme.scheme(); }
    // The segments an assistive tool reads; none once the control is being destroyed.
    GeistSegmentedControlAccessibility* accessibility() { return m_accessibility.get(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void activated(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int segmentAt(const QPoint& position) const;
    void paintFilled(QPainter& painter, ColorScheme scheme) const;

    QStringList m_titles;
    Geist::ControlSize m_size;
    Look m_look = Look::raised;
    SegmentPainter m_segmentPainter;
    int m_current = -1;
    int m_pressed = -1;
    GeistSchemeLink m_scheme;
    // Goes first when the control is destroyed: the widget's own teardown may still ask for its interface.
    std::unique_ptr<GeistSegmentedControlAccessibility> m_accessibility =
        std::make_unique<GeistSegmentedControlAccessibility>(*this);
};

}  // namespace tavelo

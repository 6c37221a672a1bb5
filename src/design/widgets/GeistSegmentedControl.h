#pragma once

#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <memory>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"
#include "design/widgets/GeistSegmentedControlAccessibility.h"

namespace tavelo {

class GeistFocusRing;

// Mutually exclusive choices drawn as one control: a grey track holding equal segments, the chosen one
// raised on the background colour, or (the editor's forms) filled with the strongest grey. A click or the
// arrow keys report the user's choice of another segment through `activated`; what is selected stays the
// owner's to decide, so `setCurrentIndex` never signals and a click alone does not move the selection.
// When the owner selects the segment the user just chose, the highlight slides there with the short
// ease-in-out (unless the owner's rule says not to animate); other changes of the selection show at once.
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

    // A press on the selected segment reports it again (off by default: it reports nothing).
    void setReportsSelectedSegment(bool reports) { m_reportsSelected = reports; }
    // Whether a chosen segment's highlight slides, asked at each choice; without a rule it slides.
    void setAnimatesSelection(std::function<bool()> animates) { m_animates = std::move(animates); }
    // The slide under way: its value runs from 0 to 1 over GeistMotion::easeInOutSeconds.
    QVariantAnimation* selectionMotion() const { return m_motion; }
    // Where the highlight is drawn now, in widget coordinates (empty while nothing is selected).
    QRectF highlightRect() const;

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
    void paintRaised(QPainter& painter, ColorScheme scheme) const;
    void paintFilled(QPainter& painter, ColorScheme scheme) const;
    // Reports the user's choice of `index`, unless it is selected and the control does not report that.
    void choose(int index);

    QStringList m_titles;
    Geist::ControlSize m_size;
    Look m_look = Look::raised;
    SegmentPainter m_segmentPainter;
    int m_current = -1;
    int m_pressed = -1;
    // The segment the user chose last, until the owner selects it (or anything else).
    int m_chosen = -1;
    bool m_reportsSelected = false;
    std::function<bool()> m_animates;
    QVariantAnimation* m_motion;
    int m_slideFrom = -1;  // the segment the highlight leaves while it slides
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
    // Goes first when the control is destroyed: the widget's own teardown may still ask for its interface.
    std::unique_ptr<GeistSegmentedControlAccessibility> m_accessibility =
        std::make_unique<GeistSegmentedControlAccessibility>(*this);
};

}  // namespace tavelo

#pragma once

#include <QStringList>
#include <QWidget>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"

namespace tavelo {

// Mutually exclusive choices drawn as one control: a grey track holding equal segments, the chosen one
// raised on the background colour. A click or the arrow keys report the user's choice through
// `activated`; what is selected stays the owner's to decide, so `setCurrentIndex` never signals and a
// click alone does not move the selection.
class GeistSegmentedControl : public QWidget {
    Q_OBJECT

public:
    GeistSegmentedControl(ColorSchemeSource& schemes, const QStringList& titles,
                          Geist::ControlSize size = Geist::ControlSize::small, QWidget* parent = nullptr);

    int count() const { return int(m_titles.size()); }
    QString title(int index) const { return m_titles.value(index); }

    // -1 when nothing is selected; an index out of range selects nothing.
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    // Where segment `index` is drawn, in widget coordinates; empty for an index out of range.
    QRect segmentRect(int index) const;
    ColorScheme colorScheme() const { return m_scheme.scheme(); }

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

    QStringList m_titles;
    Geist::ControlSize m_size;
    int m_current = -1;
    int m_pressed = -1;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

#include "design/widgets/GeistDisclosure.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace tavelo {

// The turning arrow at the start of the header: pointing right when closed, down when open.
class GeistDisclosure::Chevron : public QWidget {
public:
    Chevron(ColorSchemeSource& schemes, Geist::ColorToken tint, QWidget* parent)
        : QWidget(parent), m_tint(tint), m_scheme(schemes, this, [this] { update(); }) {
        setFixedSize(16, 16);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setOpen(bool open) {
        m_open = open;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(
            QPen(Geist::color(m_tint, m_scheme.scheme()), 1.75, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.translate(QRectF(rect()).center());
        if (m_open)
            painter.rotate(90);
        const QPointF arrow[] = {{-2, -4.5}, {2.5, 0}, {-2, 4.5}};
        painter.drawPolyline(arrow, 3);
    }

private:
    Geist::ColorToken m_tint;
    bool m_open = false;
    GeistSchemeLink m_scheme;
};

GeistDisclosure::GeistDisclosure(ColorSchemeSource& schemes, QWidget* label, QWidget* content,
                                 Geist::ColorToken tint, QWidget* parent)
    : QWidget(parent), m_header(new QWidget), m_content(content) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(12);
    m_chevron = new Chevron(schemes, tint, m_header);
    headerRow->addWidget(m_chevron, 0, Qt::AlignTop);
    headerRow->addWidget(label, 1);
    m_header->setCursor(Qt::PointingHandCursor);
    m_header->setFocusPolicy(Qt::StrongFocus);
    // Clicks the label's own widgets leave unused travel up to the header, so one filter sees them all.
    m_header->installEventFilter(this);

    column->addWidget(m_header);
    column->addWidget(m_content);
    m_content->setVisible(false);
}

void GeistDisclosure::setExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    m_content->setVisible(expanded);
    m_chevron->setOpen(expanded);
    emit expandedChanged(expanded);
}

bool GeistDisclosure::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_header)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && m_header->rect().contains(mouse->position().toPoint())) {
            setExpanded(!m_expanded);
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            setExpanded(!m_expanded);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tavelo

/*
 * Watches its parent widget's events to remember whether the focus came from the keyboard, and
 * turns Return and Enter into clicks on a button. It never paints by itself: the widget, or an
 * overlay listening to shownChanged(), asks isShown() while painting and then calls the static
 * paint().
 */
#include "design/widgets/GeistFocusRing.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"

namespace tavelo {

GeistFocusRing::GeistFocusRing(QWidget* widget) : QObject(widget), m_widget(widget) {
    widget->installEventFilter(this);
}

bool GeistFocusRing::isShown() const {
    return m_fromKeyboard && m_widget->hasFocus();
}

void GeistFocusRing::showAsFromKeyboard(QWidget* widget) {
    if (!widget || !widget->hasFocus())
        return;
    // The constructor makes each ring a direct child of its widget, so rings of nested widgets are
    // not touched.
    for (GeistFocusRing* ring : widget->findChildren<GeistFocusRing*>(Qt::FindDirectChildrenOnly)) {
        if (ring->m_fromKeyboard)
            continue;
        ring->m_fromKeyboard = true;
        widget->update();
        emit ring->shownChanged();
    }
}

void GeistFocusRing::paint(QPainter& painter, const QRectF& shape, qreal cornerRadius, ColorScheme scheme) {
    // A pen is centred on its path, so each path lies half a pen width further in. The ring at
    // inset 1 covers 0 to 2 points from the edge, the halo at 2.5 covers 2 to 3.
    const auto stroke = [&](qreal inset, qreal width, Geist::ColorToken color) {
        painter.setPen(QPen(Geist::color(color, scheme), width));
        painter.drawPath(GeistPainting::continuousRoundedRect(shape.adjusted(inset, inset, -inset, -inset),
                                                              std::max(cornerRadius - inset, qreal(0))));
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    stroke(lineWidth + haloWidth / 2, haloWidth, Geist::ColorToken::background100);
    stroke(lineWidth / 2, lineWidth, Geist::ColorToken::blue700);
    painter.restore();
}

bool GeistFocusRing::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_widget)
        return false;
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A menu that opened and closed, or another window, leaves the ring as it was.
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
                break;
            // Losing the focus clears the flag. Any reason but the mouse counts as keyboard,
            // including a plain setFocus() in code.
            m_fromKeyboard = event->type() == QEvent::FocusIn && reason != Qt::MouseFocusReason;
            m_widget->update();
            emit shownChanged();
            break;
        }
        case QEvent::KeyPress: {
            auto* button = qobject_cast<QAbstractButton*>(m_widget);
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!button || !button->isEnabled() ||
                (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
                (key->modifiers() & ~Qt::KeypadModifier))
                break;
            // A held key clicks once; its repeats are still swallowed below, so they do not reach
            // the button.
            if (!key->isAutoRepeat())
                button->click();
            return true;
        }
        default:
            break;
    }
    return false;
}

}  // namespace tavelo

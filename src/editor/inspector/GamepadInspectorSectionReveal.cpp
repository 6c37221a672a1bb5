#include "editor/inspector/GamepadInspectorSectionReveal.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <algorithm>
#include <cmath>

namespace tavelo {

GamepadInspectorSectionReveal::GamepadInspectorSectionReveal(QWidget* body, QWidget* parent)
    : QWidget(parent), m_body(body) {
    // Not Fixed: a fixed height would be the size hint's, which knows no width, not the height for the
    // width the layout gives.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_body->setParent(this);
    m_body->move(0, 0);
    // A change of the body's own size arrives as a layout request on the body, which has no layout
    // around it to pass it on.
    m_body->installEventFilter(this);
    hide();
}

void GamepadInspectorSectionReveal::setFraction(double fraction) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == m_fraction)
        return;
    m_fraction = fraction;
    // The fade is drawn through an image of the body: only while the body is partly shown.
    if (fraction > 0 && fraction < 1) {
        if (!m_fade) {
            m_fade = new QGraphicsOpacityEffect(this);
            m_body->setGraphicsEffect(m_fade);
        }
        m_fade->setOpacity(fraction);
    } else if (m_fade) {
        m_body->setGraphicsEffect(nullptr);  // deletes it
        m_fade = nullptr;
    }
    setVisible(fraction > 0 || m_opening);
    updateGeometry();
}

void GamepadInspectorSectionReveal::setOpening(bool opening) {
    m_opening = opening;
    // A closing body is still drawn while it fades, but its fields are on their way out: Tab passes them
    // from the moment the section starts closing.
    m_body->setEnabled(opening);
    setVisible(m_fraction > 0 || m_opening);
}

int GamepadInspectorSectionReveal::bodyHeight(int width) const {
    const int forWidth = m_body->hasHeightForWidth() ? m_body->heightForWidth(width) : -1;
    const int height = forWidth >= 0 ? forWidth : m_body->sizeHint().height();
    return std::max(height, m_body->minimumSizeHint().height());
}

int GamepadInspectorSectionReveal::revealedHeight(int bodyHeight) const {
    return int(std::lround(bodyHeight * m_fraction));
}

QSize GamepadInspectorSectionReveal::sizeHint() const {
    const QSize body = m_body->sizeHint();
    return {body.width(), revealedHeight(std::max(body.height(), m_body->minimumSizeHint().height()))};
}

QSize GamepadInspectorSectionReveal::minimumSizeHint() const {
    return {m_body->minimumSizeHint().width(), sizeHint().height()};
}

int GamepadInspectorSectionReveal::heightForWidth(int width) const {
    return revealedHeight(bodyHeight(width));
}

bool GamepadInspectorSectionReveal::event(QEvent* event) {
    // The body asks this way once its layout has taken a new size.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeBody();
    }
    return QWidget::event(event);
}

bool GamepadInspectorSectionReveal::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_body && event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        placeBody();
    }
    return QWidget::eventFilter(watched, event);
}

void GamepadInspectorSectionReveal::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBody();
}

void GamepadInspectorSectionReveal::placeBody() {
    m_body->setGeometry(0, 0, width(), bodyHeight(width()));
}

}  // namespace tavelo

/*
 * Draws the clickable header row of a group, with a chevron and the caller's label inside a margin
 * for the focus ring. A click does not change the expanded state by itself: the owner listens to
 * clicked and calls setExpanded, which turns the chevron and then tells assistive tools.
 * DisclosureHeaderInterface follows the same path, as its doAction only clicks the header.
 */
#include "design/widgets/GeistDisclosureHeader.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>

#include "design/widgets/GeistAccessibleFactory.h"
#include "design/widgets/GeistAccessibleStates.h"
#include "design/widgets/GeistFocusRing.h"

namespace tavelo {

namespace {

// The room kept around the chevron and the label for the focus ring, in points.
constexpr int kRingRoom = int(GeistFocusRing::outsideRoom);
constexpr qreal kRingCornerRadius = 6;

// The header to an assistive tool: a button, expandable, expanded or collapsed with its group; pressing it
// toggles the group as a click does.
class DisclosureHeaderInterface : public QAccessibleWidget {
public:
    explicit DisclosureHeaderInterface(GeistDisclosureHeader* header)
        : QAccessibleWidget(header, QAccessible::Button) {}

    GeistDisclosureHeader* header() const { return static_cast<GeistDisclosureHeader*>(widget()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = header()->isExpanded();
        state.collapsed = !header()->isExpanded();
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        // A press on a disabled header falls to the base class, which has no press action, so
        // nothing happens.
        if (actionName == pressAction() && header()->isEnabled())
            header()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }
};

}  // namespace

// The turning arrow at the start of the header: pointing right when closed, down when open.
class GeistDisclosureHeader::Chevron : public QWidget {
public:
    Chevron(ColorSchemeSource& schemes, Geist::ColorToken tint, QWidget* parent)
        : QWidget(parent), m_tint(tint), m_scheme(schemes, this, [this] { update(); }) {
        setFixedSize(16, 16);
        // Lets clicks on the arrow reach the header behind it.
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
        // QRectF puts the centre of the 16 by 16 widget at (8, 8); the whole-number centre of
        // QRect would be (7, 7).
        painter.translate(QRectF(rect()).center());
        if (m_open)
            painter.rotate(90);
        // Points are relative to that centre. The quarter turn moves the tip from (2.5, 0) to (0,
        // 2.5), which is down because y grows downwards.
        const QPointF arrow[] = {{-2, -4.5}, {2.5, 0}, {-2, 4.5}};
        painter.drawPolyline(arrow, 3);
    }

private:
    Geist::ColorToken m_tint;
    bool m_open = false;
    GeistSchemeLink m_scheme;
};

GeistDisclosureHeader::GeistDisclosureHeader(ColorSchemeSource& schemes, QWidget* label,
                                             Geist::ColorToken tint, QWidget* parent)
    : QAbstractButton(parent)
    , m_scheme(schemes, this, [this] { update(); })
    , m_focusRing(new GeistFocusRing(this)) {
    useAccessibleInterface<GeistDisclosureHeader, DisclosureHeaderInterface>();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kRingRoom, kRingRoom, kRingRoom, kRingRoom);
    row->setSpacing(12);
    m_chevron = new Chevron(schemes, tint, this);
    row->addWidget(m_chevron, 0, Qt::AlignTop);
    // A label that accepts mouse presses itself would keep them from the header.
    row->addWidget(label, 1);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void GeistDisclosureHeader::setExpanded(bool expanded) {
    if (expanded == m_expanded)
        return;
    // Stored before the announcement, which reads the state back through the interface and would
    // otherwise send the old value.
    m_expanded = expanded;
    m_chevron->setOpen(expanded);
    QAccessible::State changed;
    // Marking expanded is enough, since one event covers both sides: its value is 1 when open and
    // 0 when closed.
    changed.expanded = true;
    announceAccessibleStates(QAccessible::queryAccessibleInterface(this), changed);
}

// Only the ring is painted here; the chevron and label are child widgets that paint themselves on
// top, and the margins keep them clear of it.
void GeistDisclosureHeader::paintEvent(QPaintEvent*) {
    if (!m_focusRing->isShown())
        return;
    QPainter painter(this);
    GeistFocusRing::paint(painter, rect(), kRingCornerRadius, m_scheme.scheme());
}

}  // namespace tavelo

/*
 * Gathers the widgets Tab stops at from each part of a page and links them one after another.
 * `chain` passes each part to `tabStops` along with the parts nested in it, and `tabStops` lists
 * the stops by widget tree or by a walk of the focus chain. All lists are finished before the
 * first link changes, because that walk reads the very order the links rewrite.
 */
#include "editor/views/GamepadTabOrder.h"

#include <algorithm>

namespace tavelo::GamepadTabOrder {

namespace {

bool isTabStop(const QWidget* widget) {
    // Strong and wheel focus contain the Tab bit and count as well; click focus alone does not.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
}

bool isInside(const QWidget* widget, const std::vector<QWidget*>& roots) {
    return std::any_of(roots.begin(), roots.end(), [widget](const QWidget* root) {
        return root && (root == widget || root->isAncestorOf(widget));
    });
}

void collectInTreeOrder(QWidget* widget, const std::vector<QWidget*>& skipped, std::vector<QWidget*>& stops) {
    // Returning here drops the whole branch, not just this widget.
    if (isInside(widget, skipped))
        return;
    if (isTabStop(widget))
        stops.push_back(widget);
    for (QObject* child : widget->children()) {
        auto* childWidget = qobject_cast<QWidget*>(child);
        // A child that is a window of its own, such as a dialog, has a separate Tab order.
        if (childWidget && !childWidget->isWindow())
            collectInTreeOrder(childWidget, skipped, stops);
    }
}

}  // namespace

std::vector<QWidget*> tabStops(const Part& part, const std::vector<QWidget*>& skipped) {
    std::vector<QWidget*> stops;
    if (!part.root)
        return stops;
    if (part.inTreeOrder) {
        collectInTreeOrder(part.root, skipped, stops);
        return stops;
    }
    QWidget* widget = part.root;
    // The focus chain is a ring, so the walk ends when it comes back to the root. `isAncestorOf`
    // is false for the root itself, which is therefore tested after the loop and put first.
    do {
        if (part.root->isAncestorOf(widget) && !isInside(widget, skipped) && isTabStop(widget))
            stops.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget && widget != part.root);
    if (isTabStop(part.root) && !isInside(part.root, skipped))
        stops.insert(stops.begin(), part.root);
    return stops;
}

void chain(const std::vector<Part>& parts) {
    std::vector<QWidget*> ordered;
    for (const Part& part : parts) {
        // A part nested in this one is walked in its own place.
        std::vector<QWidget*> skipped;
        for (const Part& other : parts) {
            if (other.root && part.root && other.root != part.root && part.root->isAncestorOf(other.root))
                skipped.push_back(other.root);
        }
        const std::vector<QWidget*> stops = tabStops(part, skipped);
        ordered.insert(ordered.end(), stops.begin(), stops.end());
    }
    // Linked front to back, so each widget is placed after one already in position: A, B, C gives
    // A to B, then B to C. Fewer than two stops change nothing.
    for (std::size_t i = 1; i < ordered.size(); ++i)
        QWidget::setTabOrder(ordered[i - 1], ordered[i]);
}

}  // namespace tavelo::GamepadTabOrder

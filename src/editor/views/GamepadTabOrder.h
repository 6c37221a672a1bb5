#pragma once

#include <QWidget>
#include <vector>

namespace tavelo {

// The order Tab walks a page in, set by parts of the page rather than by the order their widgets were
// made (a part made later, or a row made again by an undo, would otherwise come last).
namespace GamepadTabOrder {

// One part of the page: its widgets in the order of the widget tree (for lists whose rows are kept in
// list order), or in the window's present Tab order.
struct Part {
    QWidget* root = nullptr;  // none: the part is left out
    bool inTreeOrder = false;
};

// The widgets of `part` that Tab stops at, leaving out those inside `skipped` (parts placed elsewhere in
// the order) and those that hand their focus to a proxy.
std::vector<QWidget*> tabStops(const Part& part, const std::vector<QWidget*>& skipped);

// Makes Tab walk the parts in the given order, each part's stops together. Widgets of the window outside
// the parts keep their places around them.
void chain(const std::vector<Part>& parts);

}  // namespace GamepadTabOrder

}  // namespace tavelo

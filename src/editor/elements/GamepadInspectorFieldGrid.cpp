/*
 * Creates the two-column grid in which number fields share the width equally.
 */
#include "editor/elements/GamepadInspectorFieldGrid.h"

#include <QGridLayout>

namespace tavelo {

namespace {

constexpr int kMinimumColumnWidth = 10;  // points
constexpr int kRowSpacing = 8;           // points

}  // namespace

QGridLayout* makeInspectorFieldGrid() {
    // The grid has no parent yet, so the caller must add it to a layout, which takes ownership.
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(kRowSpacing);
    for (int column : {0, 1}) {
        grid->setColumnMinimumWidth(column, kMinimumColumnWidth);
        grid->setColumnStretch(column, 1);
    }
    return grid;
}

}  // namespace tavelo

#pragma once

class QGridLayout;

namespace tavelo {

// The inspector's grid of number fields: two flexible columns at least 10 points wide, 8 points between
// rows, filled row by row.
QGridLayout* makeInspectorFieldGrid();

}  // namespace tavelo

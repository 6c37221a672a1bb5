/*
 * Helpers for tests that compare floating-point rectangles and need a control placed at a known
 * frame.
 */
#pragma once

#include <QRectF>
#include <QString>
#include <QTest>
#include <cmath>

#include "model/GamepadResolvedControl.h"

namespace tavelo::testing {

// The tolerance is absolute and applies to each of the four numbers separately. A NaN fails every
// comparison, so it never counts as near.
inline bool nearRect(const QRectF& a, const QRectF& b, double tolerance = 1e-6) {
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance &&
           std::abs(a.width() - b.width()) <= tolerance && std::abs(a.height() - b.height()) <= tolerance;
}

inline QString describe(const QRectF& r) {
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Stores the frame as centre and size: (10, 20, 30 x 40) becomes centre (25, 40). Other fields
// keep their defaults.
inline GamepadResolvedControl placedControl(const GamepadControlIdentity& id, const QRectF& frame) {
    GamepadResolvedControl control;
    control.id = id;
    control.center = frame.center();
    control.size = frame.size();
    return control;
}

}  // namespace tavelo::testing

// The arguments appear twice in the expansion, so they should have no side effects.
#define COMPARE_RECT(actual, expected)                                                 \
    QVERIFY2(::tavelo::testing::nearRect((actual), (expected)),                        \
             qPrintable(::tavelo::testing::describe(actual) + QStringLiteral(" != ") + \
                        ::tavelo::testing::describe(expected)))

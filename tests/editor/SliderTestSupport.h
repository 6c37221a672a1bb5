#pragma once

#include <QTest>
#include <initializer_list>

#include "editor/views/GamepadSlider.h"

namespace tavelo::test {

// A user's drag on the slider: pressed where `values` begins, moved through the rest and released at the
// last, each point taken from the slider's own track geometry.
inline void dragSlider(GamepadSlider* slider, std::initializer_list<double> values) {
    const double* value = values.begin();
    QTest::mousePress(slider, Qt::LeftButton, {}, slider->pointOf(*value));
    for (++value; value != values.end(); ++value)
        QTest::mouseMove(slider, slider->pointOf(*value));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, slider->pointOf(*(values.end() - 1)));
}

// A click on the track at `fraction` of its travel (0 the leading end, 1 the trailing end).
inline void clickSliderAt(GamepadSlider* slider, double fraction) {
    const double value = slider->minimum() + fraction * (slider->maximum() - slider->minimum());
    dragSlider(slider, {value});
}

}  // namespace tavelo::test

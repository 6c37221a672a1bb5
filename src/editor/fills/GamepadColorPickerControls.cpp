/*
 * Assembles a colour picker whose parts all edit one colour. The plane and both sliders share a
 * colour binding, and the plane and hue slider also share a remembered hue in the editor's view
 * state. Text edits go through bindings of their own. Drag signals open and close a continuous
 * edit around the writes, and after a change the owner calls refresh() to bring the parts back in
 * line.
 */
#include "editor/fills/GamepadColorPickerControls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistMenuPicker.h"
#include "editor/fills/GamepadAlphaSlider.h"
#include "editor/fills/GamepadColorPlane.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadHueSlider.h"

namespace tavelo {

namespace {

// The hue the plane and the hue slider keep while the colour has none, one for every picker of the editor.
GamepadHueBinding pickerHueBinding(GamepadFillEditorContext& context) {
    // Each call makes a new binding, but all of them read and write the same view state field, so
    // the plane and the hue slider agree on the hue.
    return {[&context] { return context.editor.viewState().fillColorPickerHue; },
            [&context](double hue) {
                // The hue is captured by value, so the change doesn't depend on the caller's
                // variable.
                context.editor.updateViewState(
                    [hue](GamepadEditorViewState& state) { state.fillColorPickerHue = hue; });
            }};
}

// The "Hex" format menu of the value row: its only item does nothing.
QWidget* makeHexFormatMenu(GamepadFillEditorContext& context, QWidget* parent) {
    auto* menu = new GeistMenuPicker(context.schemes, QStringLiteral("Format"), parent);
    menu->setAppearance(GeistMenuPicker::Appearance::menuButton);
    menu->setOptions({QStringLiteral("Hex")});
    menu->setSelection(0, QStringLiteral("Hex"));
    menu->setFixedSize(92, 40);
    return menu;
}

}  // namespace

// The context is captured by reference in the bindings and connections, so it must outlive their
// use. The text bindings are moved into their fields, while the colour binding is handed to three
// widgets.
GamepadColorPickerControls GamepadColorPickerControls::add(GamepadFillEditorContext& context,
                                                           const GamepadColorBinding& color,
                                                           GamepadTextBinding hexText,
                                                           GamepadTextBinding opacityText, int planeHeight,
                                                           QVBoxLayout* rows, QWidget* parent) {
    GamepadColorPickerControls controls;
    controls.plane = new GamepadColorPlane(context.schemes, color, pickerHueBinding(context), parent);
    controls.plane->setPlaneHeight(planeHeight);
    // Both sliders take a handle of 24 in a height of 26, which leaves one point above and below
    // it.
    controls.hue = new GamepadHueSlider(context.schemes, color, pickerHueBinding(context), 24, parent);
    controls.hue->setFixedHeight(26);
    controls.alpha = new GamepadAlphaSlider(context.schemes, color, 24, parent);
    controls.alpha->setFixedHeight(26);
    // The list's type is spelled out because the three pointers have different types and none
    // could be deduced.
    for (GamepadColorDragWidget* widget :
         std::initializer_list<GamepadColorDragWidget*>{controls.plane, controls.hue, controls.alpha}) {
        // An arrow key step sends the same signals as a mouse drag, so it is framed as a
        // continuous edit too. With the parent as receiver, the connections end when it is
        // destroyed.
        QObject::connect(widget, &GamepadColorDragWidget::dragStarted, parent,
                         [&context] { context.fills.beginContinuousEdit(); });
        QObject::connect(widget, &GamepadColorDragWidget::dragFinished, parent,
                         [&context] { context.fills.endContinuousEdit(); });
        rows->addWidget(widget);
    }

    auto* values = new QHBoxLayout;
    values->setSpacing(8);
    values->addWidget(makeHexFormatMenu(context, parent));
    controls.hexField =
        new GamepadColorValueField(context.schemes, std::move(hexText), QStringLiteral("Hex"),
                                   QStringLiteral("000000"), std::nullopt, std::nullopt, parent);
    // The stretch gives the hex field the width left over by the menu and the opacity field.
    values->addWidget(controls.hexField, 1);
    controls.opacityField =
        new GamepadColorValueField(context.schemes, std::move(opacityText), QStringLiteral("Opacity"),
                                   QStringLiteral("100"), QStringLiteral("%"), 96, parent);
    values->addWidget(controls.opacityField);
    rows->addLayout(values);
    // The struct is a set of plain pointers and owns nothing; copies of it refer to the same
    // widgets.
    return controls;
}

// Needs the result of add(), as a default-made struct holds null pointers. A repaint is enough for
// the alpha slider, which reads its binding while painting; the fields have a refresh of their
// own.
void GamepadColorPickerControls::refresh() const {
    plane->update();
    hue->update();
    alpha->update();
    hexField->refresh();
    opacityField->refresh();
}

}  // namespace tavelo

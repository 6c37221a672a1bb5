/*
 * Builds the keypad documents of the thirteen controller templates. Each builder starts from the
 * default document, lays controls over it from rows of numbers and returns the normalized()
 * result. Controls take one of two paths: builtIn() places and relabels a built-in button, while
 * customButton() and the stick helpers append a new control tied to a slot; both paths get their
 * look from rowLayout(). Custom slots are shared out by hand within a template, because nothing
 * here looks for one already used: a second stick takes custom1 to custom4, so the controls beside
 * it begin at custom5.
 */
#include "profiles/templates/GamepadControllerTemplate.h"

namespace tavelo {

namespace {

using Shape = GamepadButtonShapeStyle;
using B = GameButton;

// Where a control sits and how it looks: centre and scales as fractions of the canvas and of the
// control's reference size, fill as a template colour text.
struct Face {
    // The builders fill a Face by position, so the order of the fields matters. {0.43, 0.8, 0.5,
    // 0.48, "#6B7280", 0.75} means a centre 43% across and 80% down, half the reference width,
    // 0.48 of the reference height, that fill and a shadow of 0.75.
    double x;
    double y;
    double width;
    double height;
    const char* fill;
    // The last two fields may be left out. To give a corner radius the shadow has to be written as
    // well, as separateArrows() does with 1 and 9.
    double shadow = 1;
    std::optional<double> cornerRadius = std::nullopt;
};

// Both kinds of control pass through here, so a change affects every template. Fields not assigned
// below keep their default value.
GamepadButtonCustomization rowLayout(Shape shape, const Face& face) {
    GamepadButtonCustomization layout = GamepadButtonCustomization::defaultValue();
    layout.centerX = face.x;
    layout.centerY = face.y;
    layout.widthScale = face.width;
    layout.heightScale = face.height;
    layout.rotationDegrees = 0;
    layout.shape = shape;
    // templateColor() looks into a temporary string that lives until the end of this statement;
    // the colour comes back by value, so nothing refers to the text afterwards.
    layout.fillColor = templateColor(QString::fromLatin1(face.fill));
    layout.shadowStrength = face.shadow;
    // Assigned even when the face gives none, which clears any radius the default value may hold.
    layout.cornerRadius = face.cornerRadius;
    return layout;
}

// The plain default document, not the empty new keypad: built-in buttons a template does not place stay
// visible at their default place with their default label.
GamepadCustomization start(GamepadControlScale scale, GamepadAccentStyle accent) {
    GamepadCustomization document = GamepadCustomization::defaultValue();
    document.layoutMode = GamepadLayoutMode::standard;
    // The templates that hold both a stick and a D-pad pass compact; the others, the arcade stick
    // included, pass standard.
    document.controlScale = scale;
    document.accentStyle = accent;
    document.showsButtonLabels = true;
    return document;
}

// Adds nothing to customButtons: layout and label are both filed under the button itself, so a
// template calls this once for each button it places.
void builtIn(GamepadCustomization& document, B button, const QString& label, Shape shape, const Face& face) {
    document.setLayout(rowLayout(shape, face), button);
    document.setLabelOverride(label, button);
}

// The common end of custom buttons and sticks, which differ only in kind, shape and mapping.
// Controls land in customButtons in the order of the calls, each with a fresh random id, so two
// documents made from one template have different control ids.
void appendCustom(GamepadCustomization& document, B slot, const QString& label, GamepadCustomControlKind kind,
                  Shape shape, const Face& face, std::optional<GamepadJoystickMapping> mapping) {
    GamepadCustomButton control;
    control.id = QUuid::createUuid();
    control.mappedButton = slot;
    control.label = label;
    control.layout = rowLayout(shape, face);
    control.controlKind = kind;
    control.joystickMapping = mapping;
    // Cleared explicitly, so the control carries no stick output, trigger or trackpad settings of
    // its own, whatever a fresh GamepadCustomButton holds.
    control.joystickOutputSettings.reset();
    control.triggerSettings.reset();
    control.trackpadSettings.reset();
    document.customButtons.push_back(std::move(control));
}

void customButton(GamepadCustomization& document, B slot, const QString& label, Shape shape,
                  const Face& face) {
    appendCustom(document, slot, label, GamepadCustomControlKind::button, shape, face, std::nullopt);
}

// The main stick sits in slot `up` and presses the arrows; a second stick sits in custom1 and presses
// custom1 to custom4.
void mainStick(GamepadCustomization& document, const QString& label, const Face& face) {
    // The mapping lists its buttons in the order up, down, left, right. They are the same buttons
    // the D-pad arrows stand for, so in a template with both, stick and D-pad drive the same four
    // and the stick uses up no custom slot.
    appendCustom(document, B::up, label, GamepadCustomControlKind::joystick, Shape::circle, face,
                 GamepadJoystickMapping{B::up, B::down, B::left, B::right});
}

void secondStick(GamepadCustomization& document, const QString& label, const Face& face) {
    // custom1 to custom4 take the places that up, down, left and right have in mainStick(), so
    // custom3 stands for left. A template that calls this has none of these four slots left for
    // customButton().
    appendCustom(document, B::custom1, label, GamepadCustomControlKind::joystick, Shape::circle, face,
                 GamepadJoystickMapping{B::custom1, B::custom2, B::custom3, B::custom4});
}

// The arrows placed one by one around a centre, as the handheld templates do.
void separateArrows(GamepadCustomization& document, double x, double y, double verticalOffset,
                    double horizontalOffset, double scale) {
    // For the Game Boy call (centre 0.18, 0.56, offsets 0.19 and 0.105) up is at y 0.37, down at y
    // 0.75, left at x 0.075 and right at x 0.285. Unlike in addTemplateDPad(), the offsets come
    // from the caller, the fill is fixed and the corner radius is 9 instead of 8.
    const Face up{x, y - verticalOffset, scale, scale, "#202124", 1, 9};
    const Face down{x, y + verticalOffset, scale, scale, "#202124", 1, 9};
    const Face left{x - horizontalOffset, y, scale, scale, "#202124", 1, 9};
    const Face right{x + horizontalOffset, y, scale, scale, "#202124", 1, 9};
    builtIn(document, B::up, QStringLiteral("↑"), Shape::roundedRectangle, up);
    builtIn(document, B::down, QStringLiteral("↓"), Shape::roundedRectangle, down);
    builtIn(document, B::left, QStringLiteral("←"), Shape::roundedRectangle, left);
    builtIn(document, B::right, QStringLiteral("→"), Shape::roundedRectangle, right);
}

// The six face buttons Genesis and Saturn share.
void segaFaceButtons(GamepadCustomization& document) {
    // Three columns at x 0.72, 0.83 and 0.94 and two rows at y 0.43 and 0.63 put X, Y and Z
    // straight above A, B and C. Y and Z take custom1 and custom2, so a template that calls this
    // must start its own custom controls at custom3.
    builtIn(document, B::focus, QStringLiteral("X"), Shape::circle, {0.72, 0.43, 0.54, 0.54, "#111827"});
    customButton(document, B::custom1, QStringLiteral("Y"), Shape::circle,
                 {0.83, 0.43, 0.54, 0.54, "#111827"});
    customButton(document, B::custom2, QStringLiteral("Z"), Shape::circle,
                 {0.94, 0.43, 0.54, 0.54, "#111827"});
    builtIn(document, B::jump, QStringLiteral("A"), Shape::circle, {0.72, 0.63, 0.54, 0.54, "#111827"});
    builtIn(document, B::attack, QStringLiteral("B"), Shape::circle, {0.83, 0.63, 0.54, 0.54, "#111827"});
    builtIn(document, B::dash, QStringLiteral("C"), Shape::circle, {0.94, 0.63, 0.54, 0.54, "#111827"});
}

}  // namespace

// The letter does not decide the button by alphabet: A, on the right, is jump and B is attack.
// Dash and focus are not placed, so they reach normalized() as start() left them; the same holds
// for both Game Boy templates.
GamepadCustomization GamepadControllerTemplateLayouts::makeNesCustomization() {
    auto d = start(GamepadControlScale::standard, GamepadAccentStyle::monochrome);
    addTemplateDPad(d, u"#202124", 0.18, 0.58, 0.62);
    builtIn(d, B::attack, QStringLiteral("B"), Shape::circle, {0.76, 0.58, 0.7, 0.7, "#B91C1C", 1.25});
    builtIn(d, B::jump, QStringLiteral("A"), Shape::circle, {0.88, 0.58, 0.7, 0.7, "#B91C1C", 1.25});
    builtIn(d, B::map, QStringLiteral("Select"), Shape::capsule, {0.43, 0.8, 0.5, 0.48, "#6B7280", 0.75});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::capsule, {0.57, 0.8, 0.46, 0.48, "#6B7280", 0.75});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makeSnesCustomization() {
    auto d = start(GamepadControlScale::standard, GamepadAccentStyle::purple);
    addTemplateDPad(d, u"#202124", 0.17, 0.54, 0.58);
    // The four face buttons form a diamond around (0.84, 0.55), 0.19 up and down and 0.09 to each
    // side. The button follows the position and not the letter: top is focus, right is dash,
    // bottom is jump, left is attack. Dreamcast, PSP, PlayStation and Xbox keep this order, so the
    // label A means dash here but jump on the Xbox pad.
    builtIn(d, B::focus, QStringLiteral("X"), Shape::circle, {0.84, 0.36, 0.58, 0.58, "#4F46E5"});
    builtIn(d, B::dash, QStringLiteral("A"), Shape::circle, {0.93, 0.55, 0.58, 0.58, "#DC2626"});
    builtIn(d, B::jump, QStringLiteral("B"), Shape::circle, {0.84, 0.74, 0.58, 0.58, "#D1D5DB"});
    builtIn(d, B::attack, QStringLiteral("Y"), Shape::circle, {0.75, 0.55, 0.58, 0.58, "#16A34A"});
    builtIn(d, B::map, QStringLiteral("Select"), Shape::capsule, {0.43, 0.82, 0.48, 0.44, "#6B7280", 0.75});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::capsule, {0.57, 0.82, 0.44, 0.44, "#6B7280", 0.75});
    // The built-in buttons used above leave none for the shoulders, so these are custom controls.
    // They are wide and flat, 1.12 by 0.38, and mirror each other around the middle at x 0.2 and
    // 0.8.
    customButton(d, B::custom1, QStringLiteral("L"), Shape::capsule, {0.2, 0.16, 1.12, 0.38, "#374151"});
    customButton(d, B::custom2, QStringLiteral("R"), Shape::capsule, {0.8, 0.16, 1.12, 0.38, "#374151"});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makeNintendo64Customization() {
    auto d = start(GamepadControlScale::compact, GamepadAccentStyle::monochrome);
    addTemplateDPad(d, u"#202124", 0.15, 0.58, 0.46);
    // The stick is appended as a control of its own and does not replace the D-pad to its left; a
    // press on either reaches the same arrow buttons.
    mainStick(d, QStringLiteral("Stick"), {0.32, 0.63, 0.82, 0.82, "#111827", 1.25});
    builtIn(d, B::jump, QStringLiteral("A"), Shape::circle, {0.73, 0.63, 0.72, 0.72, "#2563EB", 1.25});
    builtIn(d, B::attack, QStringLiteral("B"), Shape::circle, {0.63, 0.75, 0.6, 0.6, "#22C55E", 1.25});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::circle, {0.5, 0.55, 0.5, 0.5, "#DC2626", 0.9});
    // A small cross around (0.87, 0.48), 0.13 up and down and 0.08 to each side. The slots run up,
    // down, left, right, the same order in which secondStick() maps them, so C↑ here and the
    // upward push of the GameCube C stick are both custom1.
    customButton(d, B::custom1, QStringLiteral("C↑"), Shape::circle, {0.87, 0.35, 0.44, 0.44, "#D1D5DB"});
    customButton(d, B::custom2, QStringLiteral("C↓"), Shape::circle, {0.87, 0.61, 0.44, 0.44, "#D1D5DB"});
    customButton(d, B::custom3, QStringLiteral("C←"), Shape::circle, {0.79, 0.48, 0.44, 0.44, "#D1D5DB"});
    customButton(d, B::custom4, QStringLiteral("C→"), Shape::circle, {0.95, 0.48, 0.44, 0.44, "#D1D5DB"});
    // The C buttons have used custom1 to custom4, so Z, L and R take custom5 to custom7 and
    // custom8 stays free. Dash, focus and map are not placed in this template.
    customButton(d, B::custom5, QStringLiteral("Z"), Shape::capsule, {0.43, 0.78, 0.58, 0.44, "#374151"});
    customButton(d, B::custom6, QStringLiteral("L"), Shape::capsule, {0.19, 0.14, 1.02, 0.34, "#374151"});
    customButton(d, B::custom7, QStringLiteral("R"), Shape::capsule, {0.81, 0.14, 1.02, 0.34, "#374151"});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makeGameCubeCustomization() {
    auto d = start(GamepadControlScale::compact, GamepadAccentStyle::purple);
    mainStick(d, QStringLiteral("Stick"), {0.27, 0.46, 0.82, 0.82, "#111827", 1.25});
    addTemplateDPad(d, u"#1F2937", 0.19, 0.75, 0.44);
    // Takes custom1 to custom4 for its four directions, which is why the shoulders and Z below
    // begin at custom5.
    secondStick(d, QStringLiteral("C Stick"), {0.64, 0.76, 0.62, 0.62, "#6B7280", 1.25});
    // At 0.9 this is the largest round control of the template, and B, X and Y at 0.56 are set
    // around it. They do not form the diamond of the other four-button pads, so moving A means
    // moving the other three by hand.
    builtIn(d, B::jump, QStringLiteral("A"), Shape::circle, {0.8, 0.56, 0.9, 0.9, "#22C55E", 1.35});
    builtIn(d, B::attack, QStringLiteral("B"), Shape::circle, {0.68, 0.69, 0.56, 0.56, "#EF4444", 1.2});
    builtIn(d, B::dash, QStringLiteral("X"), Shape::circle, {0.92, 0.46, 0.56, 0.56, "#E5E7EB"});
    builtIn(d, B::focus, QStringLiteral("Y"), Shape::circle, {0.76, 0.33, 0.56, 0.56, "#E5E7EB"});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::circle, {0.51, 0.51, 0.42, 0.42, "#4B5563", 0.85});
    customButton(d, B::custom5, QStringLiteral("L"), Shape::capsule, {0.2, 0.13, 1.04, 0.34, "#4B5563"});
    customButton(d, B::custom6, QStringLiteral("R"), Shape::capsule, {0.8, 0.13, 1.04, 0.34, "#4B5563"});
    customButton(d, B::custom7, QStringLiteral("Z"), Shape::capsule, {0.88, 0.25, 0.58, 0.32, "#6B7280"});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makeGameBoyCustomization() {
    auto d = start(GamepadControlScale::standard, GamepadAccentStyle::monochrome);
    separateArrows(d, 0.18, 0.56, 0.19, 0.105, 0.7);
    // The pair is slanted: A sits 0.13 to the right of B and 0.12 higher. The Game Boy Advance
    // template uses the same slant with slightly smaller buttons, so a change to one pair usually
    // belongs in both.
    builtIn(d, B::attack, QStringLiteral("B"), Shape::circle, {0.75, 0.62, 0.78, 0.78, "#8B1E3F", 1.25});
    builtIn(d, B::jump, QStringLiteral("A"), Shape::circle, {0.88, 0.5, 0.78, 0.78, "#8B1E3F", 1.25});
    builtIn(d, B::map, QStringLiteral("Select"), Shape::capsule, {0.43, 0.79, 0.5, 0.52, "#6B7280", 0.75});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::capsule, {0.57, 0.79, 0.46, 0.52, "#6B7280", 0.75});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makeGameBoyAdvanceCustomization() {
    auto d = start(GamepadControlScale::standard, GamepadAccentStyle::monochrome);
    // The arrows are a little closer together than on the Game Boy: up at y 0.35, down at y 0.69,
    // left at x 0.075 and right at x 0.265.
    separateArrows(d, 0.17, 0.52, 0.17, 0.095, 0.64);
    builtIn(d, B::attack, QStringLiteral("B"), Shape::circle, {0.75, 0.61, 0.74, 0.74, "#6D28D9", 1.25});
    builtIn(d, B::jump, QStringLiteral("A"), Shape::circle, {0.88, 0.49, 0.74, 0.74, "#6D28D9", 1.25});
    builtIn(d, B::map, QStringLiteral("Select"), Shape::capsule, {0.43, 0.79, 0.48, 0.5, "#6B7280", 0.75});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::capsule, {0.57, 0.79, 0.44, 0.5, "#6B7280", 0.75});
    customButton(d, B::custom1, QStringLiteral("L"), Shape::capsule, {0.19, 0.16, 1.12, 0.4, "#374151"});
    customButton(d, B::custom2, QStringLiteral("R"), Shape::capsule, {0.81, 0.16, 1.12, 0.4, "#374151"});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makeGenesisSixButtonCustomization() {
    auto d = start(GamepadControlScale::standard, GamepadAccentStyle::monochrome);
    addTemplateDPad(d, u"#202124", 0.18, 0.56, 0.58);
    segaFaceButtons(d);
    // Mode takes the map button, which other templates label Select, Share, View or Coin. The pair
    // is centred on the canvas, 0.06 to each side of 0.5.
    builtIn(d, B::map, QStringLiteral("Mode"), Shape::capsule, {0.44, 0.8, 0.44, 0.42, "#374151", 0.75});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::capsule, {0.56, 0.8, 0.44, 0.42, "#374151", 0.75});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makeSaturnCustomization() {
    auto d = start(GamepadControlScale::standard, GamepadAccentStyle::blue);
    addTemplateDPad(d, u"#202124", 0.18, 0.56, 0.58);
    segaFaceButtons(d);
    // custom1 and custom2 already belong to Y and Z from segaFaceButtons(), so the shoulders must
    // start at custom3. Map is not placed here, and Start stands alone in the middle.
    customButton(d, B::custom3, QStringLiteral("L"), Shape::capsule, {0.18, 0.15, 1.12, 0.38, "#374151"});
    customButton(d, B::custom4, QStringLiteral("R"), Shape::capsule, {0.82, 0.15, 1.12, 0.38, "#374151"});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::capsule, {0.5, 0.8, 0.48, 0.42, "#475569", 0.75});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makeDreamcastCustomization() {
    auto d = start(GamepadControlScale::compact, GamepadAccentStyle::blue);
    mainStick(d, QStringLiteral("Stick"), {0.18, 0.44, 0.72, 0.72, "#CBD5E1", 1.25});
    // The D-pad sits lower and further right than the stick: its arrows span x 0.238 to 0.422 and
    // y 0.55 to 0.89. Both share one light fill, given as text in two places.
    addTemplateDPad(d, u"#CBD5E1", 0.33, 0.72, 0.48);
    builtIn(d, B::focus, QStringLiteral("Y"), Shape::circle, {0.84, 0.32, 0.58, 0.58, "#D1D5DB"});
    builtIn(d, B::dash, QStringLiteral("B"), Shape::circle, {0.93, 0.5, 0.58, 0.58, "#EF4444"});
    builtIn(d, B::jump, QStringLiteral("A"), Shape::circle, {0.84, 0.68, 0.58, 0.58, "#22C55E"});
    builtIn(d, B::attack, QStringLiteral("X"), Shape::circle, {0.75, 0.5, 0.58, 0.58, "#3B82F6"});
    // L and R use custom5 and custom6, the slots they also have in the GameCube template; custom1
    // to custom4 stay unused here, as there is no second stick.
    customButton(d, B::custom5, QStringLiteral("L"), Shape::capsule, {0.2, 0.13, 1.08, 0.36, "#94A3B8"});
    customButton(d, B::custom6, QStringLiteral("R"), Shape::capsule, {0.8, 0.13, 1.08, 0.36, "#94A3B8"});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::capsule, {0.5, 0.45, 0.44, 0.4, "#64748B", 0.75});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makeArcadeStickCustomization() {
    auto d = start(GamepadControlScale::standard, GamepadAccentStyle::monochrome);
    // The only template with a stick and no D-pad: the arrow buttons are driven by the stick's
    // mapping, while their own layouts stay as start() left them. At 1.08 it is also the largest
    // stick of all the templates.
    mainStick(d, QStringLiteral("Stick"), {0.22, 0.58, 1.08, 1.08, "#111827", 1.25});
    builtIn(d, B::map, QStringLiteral("Coin"), Shape::capsule, {0.4, 0.2, 0.52, 0.38, "#374151", 0.75});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::capsule, {0.52, 0.2, 0.52, 0.38, "#374151", 0.75});
    // The eight buttons form two shallow arcs of four. The outer ones of a row sit 0.03 lower than
    // the inner ones, and the second row repeats the first 0.03 further left and 0.23 lower: B1 at
    // (0.6, 0.39) gives B5 at (0.57, 0.62). To keep the shape, move the buttons together.
    builtIn(d, B::jump, QStringLiteral("B1"), Shape::circle, {0.6, 0.39, 0.6, 0.6, "#EF4444", 1.25});
    builtIn(d, B::attack, QStringLiteral("B2"), Shape::circle, {0.71, 0.36, 0.6, 0.6, "#9CA3AF", 1.25});
    builtIn(d, B::dash, QStringLiteral("B3"), Shape::circle, {0.82, 0.36, 0.6, 0.6, "#D1D5DB", 1.25});
    builtIn(d, B::focus, QStringLiteral("B4"), Shape::circle, {0.93, 0.39, 0.6, 0.6, "#22C55E", 1.25});
    // The built-in action buttons are spent on the first row, so the second row takes custom1 to
    // custom4, with the default shadow of 1 instead of 1.25.
    customButton(d, B::custom1, QStringLiteral("B5"), Shape::circle, {0.57, 0.62, 0.6, 0.6, "#3B82F6"});
    customButton(d, B::custom2, QStringLiteral("B6"), Shape::circle, {0.68, 0.59, 0.6, 0.6, "#6366F1"});
    customButton(d, B::custom3, QStringLiteral("B7"), Shape::circle, {0.79, 0.59, 0.6, 0.6, "#A855F7"});
    customButton(d, B::custom4, QStringLiteral("B8"), Shape::circle, {0.9, 0.62, 0.6, 0.6, "#EC4899"});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makePspCustomization() {
    auto d = start(GamepadControlScale::compact, GamepadAccentStyle::monochrome);
    addTemplateDPad(d, u"#111827", 0.16, 0.5, 0.58);
    // The nub is a main stick and presses the arrows, so custom1 and custom2 remain free for the
    // shoulders below.
    mainStick(d, QStringLiteral("Nub"), {0.3, 0.75, 0.72, 0.72, "#111827", 1.25});
    builtIn(d, B::focus, QStringLiteral("△"), Shape::circle, {0.84, 0.34, 0.6, 0.6, "#1F2937"});
    builtIn(d, B::dash, QStringLiteral("○"), Shape::circle, {0.93, 0.52, 0.6, 0.6, "#1F2937"});
    builtIn(d, B::jump, QStringLiteral("×"), Shape::circle, {0.84, 0.7, 0.6, 0.6, "#1F2937"});
    builtIn(d, B::attack, QStringLiteral("□"), Shape::circle, {0.75, 0.52, 0.6, 0.6, "#1F2937"});
    builtIn(d, B::map, QStringLiteral("Select"), Shape::capsule, {0.43, 0.84, 0.48, 0.44, "#374151", 0.75});
    builtIn(d, B::pause, QStringLiteral("Start"), Shape::capsule, {0.57, 0.84, 0.44, 0.44, "#374151", 0.75});
    customButton(d, B::custom1, QStringLiteral("L"), Shape::capsule, {0.18, 0.16, 1.16, 0.4, "#374151"});
    customButton(d, B::custom2, QStringLiteral("R"), Shape::capsule, {0.82, 0.16, 1.16, 0.4, "#374151"});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makePlayStationCustomization() {
    auto d = start(GamepadControlScale::compact, GamepadAccentStyle::purple);
    addTemplateDPad(d, u"#171717", 0.16, 0.5, 0.56);
    mainStick(d, QStringLiteral("L Stick"), {0.32, 0.76, 0.72, 0.72, "#171717", 1.25});
    // Mirrors the left stick in height and size, but presses custom1 to custom4 where the left one
    // presses the arrows.
    secondStick(d, QStringLiteral("R Stick"), {0.66, 0.76, 0.72, 0.72, "#171717", 1.25});
    builtIn(d, B::focus, QStringLiteral("△"), Shape::circle, {0.84, 0.34, 0.58, 0.58, "#22C55E"});
    builtIn(d, B::dash, QStringLiteral("○"), Shape::circle, {0.93, 0.52, 0.58, 0.58, "#EF4444"});
    builtIn(d, B::jump, QStringLiteral("×"), Shape::circle, {0.84, 0.7, 0.58, 0.58, "#3B82F6"});
    builtIn(d, B::attack, QStringLiteral("□"), Shape::circle, {0.75, 0.52, 0.58, 0.58, "#EC4899"});
    builtIn(d, B::map, QStringLiteral("Share"), Shape::capsule, {0.43, 0.32, 0.44, 0.42, "#374151", 0.75});
    builtIn(d, B::pause, QStringLiteral("Options"), Shape::capsule,
            {0.57, 0.32, 0.44, 0.42, "#374151", 0.75});
    // With the second stick on custom1 to custom4, these four fill custom5 to custom8 and the
    // template has no custom slot left; a further control would have to share one. L2 and R2 lie
    // above L1 and R1, at y 0.1 against 0.21.
    customButton(d, B::custom5, QStringLiteral("L2"), Shape::capsule, {0.2, 0.1, 1.02, 0.34, "#374151"});
    customButton(d, B::custom6, QStringLiteral("R2"), Shape::capsule, {0.8, 0.1, 1.02, 0.34, "#374151"});
    customButton(d, B::custom7, QStringLiteral("L1"), Shape::capsule, {0.2, 0.21, 1.02, 0.34, "#171717"});
    customButton(d, B::custom8, QStringLiteral("R1"), Shape::capsule, {0.8, 0.21, 1.02, 0.34, "#171717"});
    return d.normalized();
}

GamepadCustomization GamepadControllerTemplateLayouts::makeXboxCustomization() {
    auto d = start(GamepadControlScale::compact, GamepadAccentStyle::green);
    // Stick and D-pad change places compared with the PlayStation pad: the stick is the upper left
    // control here, and the D-pad sits lower and nearer the middle.
    mainStick(d, QStringLiteral("L Stick"), {0.19, 0.47, 0.72, 0.72, "#111827", 1.25});
    addTemplateDPad(d, u"#111827", 0.34, 0.7, 0.52);
    secondStick(d, QStringLiteral("R Stick"), {0.64, 0.74, 0.72, 0.72, "#111827", 1.25});
    builtIn(d, B::focus, QStringLiteral("Y"), Shape::circle, {0.84, 0.32, 0.58, 0.58, "#D1D5DB"});
    builtIn(d, B::dash, QStringLiteral("B"), Shape::circle, {0.93, 0.5, 0.58, 0.58, "#EF4444"});
    builtIn(d, B::jump, QStringLiteral("A"), Shape::circle, {0.84, 0.68, 0.58, 0.58, "#22C55E"});
    builtIn(d, B::attack, QStringLiteral("X"), Shape::circle, {0.75, 0.5, 0.58, 0.58, "#3B82F6"});
    builtIn(d, B::map, QStringLiteral("View"), Shape::capsule, {0.44, 0.38, 0.42, 0.4, "#374151", 0.75});
    builtIn(d, B::pause, QStringLiteral("Menu"), Shape::capsule, {0.56, 0.38, 0.42, 0.4, "#374151", 0.75});
    // The slots match the PlayStation template by position: the upper pair is custom5 and custom6,
    // the lower pair custom7 and custom8, so LT and L2 answer to the same slot. Here too all the
    // custom slots are taken.
    customButton(d, B::custom5, QStringLiteral("LT"), Shape::capsule, {0.2, 0.11, 1.02, 0.34, "#374151"});
    customButton(d, B::custom6, QStringLiteral("RT"), Shape::capsule, {0.8, 0.11, 1.02, 0.34, "#374151"});
    customButton(d, B::custom7, QStringLiteral("LB"), Shape::capsule, {0.2, 0.22, 1.02, 0.34, "#111827"});
    customButton(d, B::custom8, QStringLiteral("RB"), Shape::capsule, {0.8, 0.22, 1.02, 0.34, "#111827"});
    return d.normalized();
}

}  // namespace tavelo

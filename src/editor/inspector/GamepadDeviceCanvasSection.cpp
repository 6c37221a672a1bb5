/*
 * Lets the user pick a device frame from a menu, switch its orientation or type its size, and
 * sends each choice to the canvas commands. The controls hold no frame of their own: the editor's
 * change signals lead to refresh, which reads the current frame back from the commands into every
 * control. The menu is rebuilt separately, just before it opens, so its ticks match the frame of
 * that moment.
 */
#include "editor/inspector/GamepadDeviceCanvasSection.h"

#include <QGridLayout>
#include <QMenu>
#include <QVBoxLayout>

#include "design/widgets/GeistSegmentedControl.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadInspectorTexts.h"
#include "editor/inspector/GamepadDevicePresetMenuButton.h"
#include "editor/inspector/GamepadInspectorHelpText.h"
#include "editor/views/GamepadEditorSymbol.h"
#include "editor/views/GamepadInspectorMetricField.h"
#include "editor/views/GamepadSegmentedPicker.h"

namespace tavelo {

namespace {

using Orientation = GamepadEditorDeviceOrientation;

QString orientationSymbol(Orientation orientation) {
    return orientation == Orientation::portrait ? QStringLiteral("iphone")
                                                : QStringLiteral("iphone.landscape");
}

// Combines a catalogue entry with an orientation into a full frame, whose id can be compared with
// the current frame's and which can be applied as it is.
GamepadEditorDeviceFrame frameOf(const GamepadEditorDeviceSpec& spec, Orientation orientation) {
    GamepadEditorDeviceFrame frame;
    frame.spec = spec;
    frame.orientation = orientation;
    return frame;
}

}  // namespace

// Members are initialised in the order of their declaration, so m_preset must stay declared before
// m_menu, which is taken from it. The metric fields' callbacks go through this to m_commands on
// each call, so they read the frame current at that time and not one captured here.
GamepadDeviceCanvasSection::GamepadDeviceCanvasSection(GamepadCustomizationEditor& editor,
                                                       ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_commands(editor)
    , m_preset(new GamepadDevicePresetMenuButton(schemes))
    , m_menu(m_preset->menu())
    , m_orientation(makeGamepadSegmentedPicker(editor, schemes,
                                               {QStringLiteral("Landscape"), QStringLiteral("Portrait")}))
    , m_width(
          new GamepadInspectorMetricField(schemes, QStringLiteral("Width"), QStringLiteral("pt"), 0,
                                          {[this] { return m_commands.currentFrame().canvasSize().width(); },
                                           [this](double width) { m_commands.setCustomCanvasWidth(width); }},
                                          QStringLiteral("Device screen width in points")))
    , m_height(new GamepadInspectorMetricField(
          schemes, QStringLiteral("Height"), QStringLiteral("pt"), 0,
          {[this] { return m_commands.currentFrame().canvasSize().height(); },
           [this](double height) { m_commands.setCustomCanvasHeight(height); }},
          QStringLiteral("Device screen height in points"))) {
    m_preset->setAccessibleName(QStringLiteral("Device preset"));
    m_orientation->setAccessibleName(QStringLiteral("Orientation"));
    // Filling on aboutToShow means that refresh can leave the menu alone, however often the editor
    // changes.
    connect(m_menu, &QMenu::aboutToShow, this, &GamepadDeviceCanvasSection::fillPresetMenu);
    // The segment index is cast straight to the enum here, and refresh casts the enum back to an
    // index. The order of the two titles passed to the picker must therefore match the enum's
    // values.
    connect(m_orientation, &GeistSegmentedControl::activated, this,
            [this](int index) { m_commands.setCanvasOrientation(Orientation(index)); });

    auto* sizes = new QGridLayout;
    sizes->setContentsMargins(0, 0, 0, 0);
    sizes->setHorizontalSpacing(8);
    sizes->setVerticalSpacing(8);
    sizes->addWidget(m_width, 0, 0);
    sizes->addWidget(m_height, 0, 1);
    // Equal minimums and equal stretch factors divide spare width evenly between the two fields.
    sizes->setColumnMinimumWidth(0, 10);
    sizes->setColumnMinimumWidth(1, 10);
    sizes->setColumnStretch(0, 1);
    sizes->setColumnStretch(1, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_preset);
    column->addWidget(m_orientation);
    column->addLayout(sizes);
    column->addWidget(makeInspectorHelpText(
        schemes,
        QStringLiteral("Choose an iPhone preset or type a custom screen size. Portrait and landscape "
                       "canvases are saved separately for this setup and the iPhone swaps between them "
                       "automatically as it rotates.")));

    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this,
            &GamepadDeviceCanvasSection::refresh);
    connect(&editor, &GamepadCustomizationEditor::setupsChanged, this, &GamepadDeviceCanvasSection::refresh);
    refresh();
}

// Fills the menu without opening it, so a caller sees current entries even if the menu has never
// been shown. A later opening clears and fills it again, so entries obtained here should not be
// kept.
QMenu* GamepadDeviceCanvasSection::presetMenu() {
    fillPresetMenu();
    return m_menu;
}

void GamepadDeviceCanvasSection::refresh() {
    // One frame feeds both the button's face and the orientation picker, so they agree. The metric
    // fields fetch their values through their own callbacks.
    const GamepadEditorDeviceFrame frame = m_commands.currentFrame();
    m_preset->setFace(orientationSymbol(frame.orientation), deviceCanvasSubtitle(frame));
    m_orientation->setCurrentIndex(int(frame.orientation));
    m_width->refreshFromValue();
    m_height->refreshFromValue();
}

void GamepadDeviceCanvasSection::fillPresetMenu() {
    // Without this, each opening would append another set of entries below the old ones.
    m_menu->clear();
    const GamepadEditorDeviceFrame current = m_commands.currentFrame();
    const QIcon check = gamepadEditorSymbol(QStringLiteral("checkmark"));
    // The entry and its separator appear only when the commands report a connected device frame.
    // Its tick is decided by id, independently of the catalogue below, so an entry in both places
    // is ticked twice if both ids equal the current one.
    if (const std::optional<GamepadEditorDeviceFrame> connected = m_commands.connectedDeviceFrame()) {
        QAction* item = m_menu->addAction(
            connected->id() == current.id()
                ? check
                : gamepadEditorSymbol(QStringLiteral("iphone.gen3.radiowaves.left.and.right")),
            QStringLiteral("Use Connected iPhone (") + deviceCanvasSubtitle(*connected) + QLatin1Char(')'));
        // The frame is copied into the handler, because the optional it comes from is gone by the
        // time the entry is triggered. The phone may also change while the menu is open; the entry
        // then still applies the frame its title names.
        connect(item, &QAction::triggered, this,
                [this, frame = *connected] { m_commands.applyDeviceFrame(frame); });
        m_menu->addSeparator();
    }
    for (const GamepadEditorDeviceSpec& spec : GamepadEditorDeviceSpec::catalog()) {
        QMenu* submenu = m_menu->addMenu(spec.displayName);
        // Each device gets one entry per orientation. The id is taken from the complete frame, so
        // the tick test covers the device and orientation as that id expresses them.
        for (const Orientation orientation : {Orientation::landscape, Orientation::portrait}) {
            const GamepadEditorDeviceFrame frame = frameOf(spec, orientation);
            QAction* item = submenu->addAction(
                frame.id() == current.id() ? check : gamepadEditorSymbol(orientationSymbol(orientation)),
                deviceOrientationTitle(orientation));
            item->setToolTip(frame.canvasDescription());
            connect(item, &QAction::triggered, this, [this, frame] { m_commands.applyDeviceFrame(frame); });
        }
        // Qt menus don't show their actions' tooltips by default, so the canvas descriptions set
        // above need this to appear.
        submenu->setToolTipsVisible(true);
    }
    m_menu->addSeparator();
    // A custom frame is recognised by the prefix of its spec id, so the ids made for custom specs
    // must keep that prefix for the tick to appear.
    QAction* custom = m_menu->addAction(current.spec.id.startsWith(QLatin1String("custom-"))
                                            ? check
                                            : gamepadEditorSymbol(QStringLiteral("rectangle.dashed")),
                                        QStringLiteral("Use Current Size as Custom"));
    // Reads the frame when triggered, not when the menu was filled, and keeps its orientation. If
    // no custom spec can be made for the size, the result is empty and the canvas stays as it is.
    connect(custom, &QAction::triggered, this, [this] {
        const GamepadEditorDeviceFrame present = m_commands.currentFrame();
        const QSizeF size = present.canvasSize();
        if (const auto frame =
                GamepadEditorDeviceSpec::custom(size.width(), size.height(), present.orientation))
            m_commands.applyDeviceFrame(*frame);
    });
}

}  // namespace tavelo

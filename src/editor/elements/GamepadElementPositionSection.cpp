/*
 * Shows where the selected element sits and how far it is turned, as three editable numbers. X and
 * Y use frame metric bindings that act on the selection, while rotation asks the editor for the
 * selected control on each read and write. Edits go straight from a field to its own copy of the
 * commands, and the editor's signals come back through refresh, which updates the three fields
 * together. The bindings keep a reference to the editor, so it must outlive the fields.
 */
#include "editor/elements/GamepadElementPositionSection.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadInspectorFieldGrid.h"
#include "editor/elements/GamepadInspectorText.h"
#include "editor/views/GamepadInspectorMetricField.h"

namespace tavelo {

namespace {

constexpr int kSectionSpacing = 12;  // points
constexpr int kBlockSpacing = 8;     // points
constexpr int kFractionDigits = 2;

}  // namespace

GamepadElementPositionSection::GamepadElementPositionSection(GamepadCustomizationEditor& editor,
                                                             ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_commands(editor) {
    // The fields' bindings hold their own commands, so a field that commits while the section is being
    // destroyed never reaches into it.
    GamepadElementFrameCommands commands(editor);
    // Local captures are by reference since the helper is used only during construction. The
    // bindings stay with the field, so they take copies of the commands and the metric.
    const auto frameField = [&](const QString& title, GamepadFrameMetric metric, const QString& label) {
        return new GamepadInspectorMetricField(
            schemes, title, QStringLiteral("pt"), kFractionDigits,
            {[commands, metric] { return commands.selectedFrameMetric(metric); },
             [commands, metric](double value) mutable { commands.setSelectedFrameMetric(metric, value); },
             [commands, metric] { return commands.selectedFrameMetricEdit(metric); }},
            label);
    };
    m_x = frameField(QStringLiteral("X"), GamepadFrameMetric::x, QStringLiteral("X position in points"));
    m_y = frameField(QStringLiteral("Y"), GamepadFrameMetric::y, QStringLiteral("Y position in points"));
    // The identity is the primary selection as it is when the number is read or written.
    m_rotation = new GamepadInspectorMetricField(
        schemes, QStringLiteral("Rotation"), QStringLiteral("°"), kFractionDigits,
        {[commands, &editor] { return commands.rotationDegrees(editor.selectedControlID()); },
         [commands, &editor](double value) mutable {
             // Looking up the identity here, not when the field is built, makes one field serve
             // whichever control is selected. An identity captured at construction would keep
             // writing to the first control after the selection moved on.
             commands.setRotationDegrees(editor.selectedControlID(), value);
         }},
        QStringLiteral("Rotation in degrees"));

    // The two blocks are separate layouts so that the title, fields and help text inside each stay
    // 8 points apart, while the outer layout sets the blocks 12 points apart.
    auto* position = new QVBoxLayout;
    position->setSpacing(kBlockSpacing);
    position->addWidget(makeInspectorTitle(schemes, QStringLiteral("Position (pt)")));
    QGridLayout* grid = makeInspectorFieldGrid();
    grid->addWidget(m_x, 0, 0);
    grid->addWidget(m_y, 0, 1);
    position->addLayout(grid);
    position->addWidget(makeInspectorHelpText(
        schemes, QStringLiteral("X and Y place the component’s top-left corner on the canvas.")));

    auto* rotation = new QVBoxLayout;
    rotation->setSpacing(kBlockSpacing);
    rotation->addWidget(makeInspectorTitle(schemes, QStringLiteral("Rotation")));
    rotation->addWidget(m_rotation);
    rotation->addWidget(makeInspectorHelpText(
        schemes,
        QStringLiteral("Rotation uses degrees and turns the component around its center. Enter 0° to "
                       "keep it upright.")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSectionSpacing);
    layout->addLayout(position);
    layout->addLayout(rotation);

    // The three signals share one handler because X, Y and rotation can change through an edit,
    // another selection or a new canvas size, and reading a field again is enough in each case.
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::canvasLayoutSizeChanged, this, [this] { refresh(); });
}

// Children deleted after this point may still write (a focused field commits); none of it reaches back.
GamepadElementPositionSection::~GamepadElementPositionSection() {
    // The child fields are deleted by the QWidget destructor, while connections with this section
    // as context would last until the QObject destructor after it. Cutting them here keeps a late
    // commit from running refresh through pointers to fields that may already be gone.
    disconnect(&m_editor, nullptr, this, nullptr);
}

void GamepadElementPositionSection::refresh() {
    for (GamepadInspectorMetricField* field : {m_x, m_y, m_rotation})
        field->refreshFromValue();
}

}  // namespace tavelo

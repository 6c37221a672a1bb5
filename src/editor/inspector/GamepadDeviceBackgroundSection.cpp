#include "editor/inspector/GamepadDeviceBackgroundSection.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadInspectorTexts.h"
#include "editor/GamepadKeypadSettingsCommands.h"
#include "editor/inspector/GamepadInspectorHelpText.h"
#include "editor/inspector/GamepadInspectorIconButton.h"
#include "model/render/GamepadKeypadAppearance.h"

namespace tavelo {

GamepadDeviceBackgroundSection::GamepadDeviceBackgroundSection(GamepadCustomizationEditor& editor,
                                                               ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_caption(makeInspectorHelpText(schemes, QString()))
    , m_row(new QHBoxLayout)
    , m_visibility(new GamepadInspectorIconButton(schemes, QStringLiteral("eye"), 15, QSize(28, 32)))
    , m_reset(new GamepadInspectorIconButton(schemes, QStringLiteral("minus"), 16, QSize(28, 32))) {
    m_reset->setAccessibleName(QStringLiteral("Reset custom background"));
    m_row->setSpacing(8);
    m_row->addStretch(1);
    m_row->addWidget(m_visibility);
    m_row->addWidget(m_reset);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_caption);
    column->addLayout(m_row);

    connect(m_visibility, &QAbstractButton::clicked, this,
            [this] { toggleBackgroundVisibility(m_editor, m_editor.editingColorScheme()); });
    connect(m_reset, &QAbstractButton::clicked, this,
            [this] { resetCustomBackground(m_editor, m_editor.editingColorScheme()); });
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this,
            &GamepadDeviceBackgroundSection::refresh);
    connect(&editor, &GamepadCustomizationEditor::environmentChanged, this,
            &GamepadDeviceBackgroundSection::refresh);
    refresh();
}

void GamepadDeviceBackgroundSection::setBackgroundFillRow(QWidget* row) {
    // The row stands in front of the buttons, where a stretch keeps them at the trailing edge without one.
    if (m_fillRow)
        delete m_fillRow;
    else
        delete m_row->takeAt(0);
    m_fillRow = row;
    if (row)
        m_row->insertWidget(0, row, 1);
    else
        m_row->insertStretch(0, 1);
}

QString GamepadDeviceBackgroundSection::caption() const {
    return m_caption->text();
}

void GamepadDeviceBackgroundSection::refresh() {
    const ColorScheme scheme = m_editor.editingColorScheme();
    const GamepadCustomization& document = m_editor.customization();
    const bool custom = GamepadKeypadAppearance::hasCustomBackground(document, scheme);
    m_caption->setText(deviceBackgroundCaption(custom, scheme));
    const bool visible = isBackgroundVisible(document, scheme);
    m_visibility->setSymbol(visible ? QStringLiteral("eye") : QStringLiteral("eye.slash"));
    m_visibility->setAccessibleName(visible ? QStringLiteral("Hide background")
                                            : QStringLiteral("Show background"));
    m_reset->setEnabled(custom);
}

}  // namespace tavelo

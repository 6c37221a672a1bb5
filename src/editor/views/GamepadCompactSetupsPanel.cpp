#include "editor/views/GamepadCompactSetupsPanel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadCompactSetupChip.h"
#include "editor/views/GamepadDragAutoScroller.h"
#include "editor/views/GamepadDragWheelScroll.h"
#include "editor/views/GamepadEditorSymbol.h"
#include "editor/views/GamepadSetupActions.h"
#include "editor/views/GamepadSetupMenus.h"
#include "editor/views/GamepadSetupNameField.h"
#include "editor/views/GamepadSetupTileList.h"

namespace tavelo {

GamepadCompactSetupsPanel::GamepadCompactSetupsPanel(GamepadCustomizationEditor& editor,
                                                     ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_templates(new GeistButton(schemes, QStringLiteral("Templates"), Geist::ButtonVariant::secondary,
                                  Geist::ControlSize::small))
    , m_newSetup(new GeistButton(schemes, QStringLiteral("New"), Geist::ButtonVariant::secondary,
                                 Geist::ControlSize::small))
    , m_scroll(new QScrollArea)
    , m_nameField(new GamepadSetupNameField(editor, schemes))
    , m_actions(new GamepadSetupActions(editor, schemes)) {
    using Color = Geist::ColorToken;
    using Type = Geist::TypographyToken;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(new GeistLabel(schemes, QStringLiteral("Setups"), Type::heading20, Color::gray1000));
    titles->addWidget(new GeistLabel(schemes, QStringLiteral("Choose a saved setup before editing."),
                                     Type::copy13, Color::gray900));
    header->addLayout(titles, 1);
    m_templates->setIcon(gamepadEditorSymbol(QStringLiteral("gamecontroller.fill")));
    m_templates->setAccessibleName(QStringLiteral("Keypad templates"));
    m_templates->setToolTip(QStringLiteral("Create a setup from an emulator controller template"));
    m_templates->setMenu(GamepadSetupMenus::makeTemplatesMenu(editor, schemes, this));
    connect(m_newSetup, &QAbstractButton::clicked, &editor, [&editor] { editor.setups().addNewProfile(); });
    header->addWidget(m_templates, 0, Qt::AlignTop);
    header->addWidget(m_newSetup, 0, Qt::AlignTop);
    layout->addLayout(header);

    m_chips = new GamepadSetupTileList(
        editor, Qt::Horizontal, 8, QMargins(0, 1, 0, 1),
        [&editor, &schemes](const QUuid& id) { return new GamepadCompactSetupChip(editor, schemes, id); });
    m_scroll->setWidget(m_chips);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Its chips are the Tab stops, each scrolled into view as it takes the focus; a click on the strip
    // still takes the focus from a field, which saves what was typed.
    m_scroll->setFocusPolicy(Qt::ClickFocus);
    // The strip scrolls sideways and never wraps; no scroll bars are shown.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setFixedHeight(GamepadCompactSetupChip::chipSize.height() + 2);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_chips->setAutoFillBackground(false);
    m_scroll->viewport()->installEventFilter(this);
    auto* autoScroll = new GamepadDragAutoScroller(*m_scroll, Qt::Horizontal);
    connect(m_chips, &GamepadSetupTileList::dragHovered, autoScroll, &GamepadDragAutoScroller::dragMoved);
    connect(m_chips, &GamepadSetupTileList::dragLeft, autoScroll, &GamepadDragAutoScroller::dragEnded);
    layout->addWidget(m_scroll);

    layout->addWidget(m_nameField);
    m_layersSlot = new QVBoxLayout;
    m_layersSlot->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_layersSlot);
    layout->addWidget(m_actions);

    connect(&editor, &GamepadCustomizationEditor::setupsChanged, this, [this, &editor] {
        m_chips->refresh();
        // The edited setup's chip is scrolled into view, once the strip has laid out its chips; a chip that
        // has the focus keeps the strip where it shows (Shift+Tab from the name field onto the last chip
        // leaves the field, which tells of a change).
        QMetaObject::invokeMethod(
            this,
            [this, &editor] {
                QWidget* focus = QApplication::focusWidget();
                QWidget* chip =
                    m_chips->isAncestorOf(focus) ? focus : m_chips->tile(editor.setups().selectedProfileID());
                if (chip)
                    m_scroll->ensureWidgetVisible(chip, 0, 0);
            },
            Qt::QueuedConnection);
    });
}

bool GamepadCompactSetupsPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_scroll->viewport() || event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    // The strip has only a sideways direction: an up-and-down wheel moves it, where a scroll area would
    // hand the wheel on to the page around it.
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPoint delta = wheel->angleDelta();
    if (wheel->modifiers() != Qt::NoModifier || std::abs(delta.y()) <= std::abs(delta.x()))
        return QWidget::eventFilter(watched, event);
    return GamepadDragWheelScroll::scrollByWheel(*m_scroll, delta, wheel->inverted());
}

void GamepadCompactSetupsPanel::placeLayersSection(QWidget* section) {
    if (m_layersSlot->indexOf(section) < 0)
        m_layersSlot->addWidget(section);
    section->show();
}

}  // namespace tavelo

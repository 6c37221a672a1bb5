#include "editor/views/GamepadSetupsSidebar.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <utility>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistDivider.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadDragAutoScroller.h"
#include "editor/views/GamepadEditorSymbol.h"
#include "editor/views/GamepadSetupMenus.h"
#include "editor/views/GamepadSetupNameField.h"
#include "editor/views/GamepadSetupRow.h"
#include "editor/views/GamepadSetupTile.h"
#include "editor/views/GamepadSetupTileList.h"

namespace tavelo {

namespace {

using Color = Geist::ColorToken;
using Type = Geist::TypographyToken;

}  // namespace

GamepadSetupsSidebar::GamepadSetupsSidebar(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                           QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_templates(
          new GeistButton(schemes, QString(), Geist::ButtonVariant::secondary, Geist::ControlSize::small))
    , m_newSetup(
          new GeistButton(schemes, QString(), Geist::ButtonVariant::secondary, Geist::ControlSize::small))
    , m_scroll(new QScrollArea)
    , m_details(new QWidget)
    , m_nameField(new GamepadSetupNameField(editor, schemes))
    , m_scheme(schemes, this, [this] { update(); }) {
    setAccessibleName(QStringLiteral("Setups"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget;
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(16, 16, 16, 16);
    headerLayout->setSpacing(6);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(new GeistLabel(schemes, QStringLiteral("Setups"), Type::heading20, Color::gray1000));
    auto* subtitle = new GeistLabel(schemes, QStringLiteral("Switch keypad setups quickly."), Type::copy13,
                                    Color::gray900);
    subtitle->setMaximumLineCount(2);
    titles->addWidget(subtitle);
    headerLayout->addLayout(titles, 1);
    headerLayout->addSpacing(8);

    m_templates->setIcon(gamepadEditorSymbol(QStringLiteral("gamecontroller.fill")));
    m_templates->setAccessibleName(QStringLiteral("Keypad templates"));
    m_templates->setToolTip(QStringLiteral("Create a setup from an emulator controller template"));
    m_templates->setMenu(GamepadSetupMenus::makeTemplatesMenu(editor, schemes, this));
    m_newSetup->setIcon(gamepadEditorSymbol(QStringLiteral("plus")));
    m_newSetup->setAccessibleName(QStringLiteral("New keypad setup"));
    m_newSetup->setToolTip(QStringLiteral("New keypad setup"));
    connect(m_newSetup, &QAbstractButton::clicked, &editor, [&editor] { editor.setups().addNewProfile(); });
    headerLayout->addWidget(m_templates, 0, Qt::AlignTop);
    headerLayout->addWidget(m_newSetup, 0, Qt::AlignTop);
    layout->addWidget(header);
    layout->addWidget(new GeistDivider(schemes));

    m_rows = new GamepadSetupTileList(
        editor, Qt::Vertical, 8, QMargins(12, 12, 12, 12),
        [&editor, &schemes](const QUuid& id) { return new GamepadSetupRow(editor, schemes, id); });
    m_scroll->setWidget(m_rows);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Its rows are the Tab stops, each scrolled into view as it takes the focus; a click on the list's
    // background still takes the focus from a field, which saves what was typed.
    m_scroll->setFocusPolicy(Qt::ClickFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_rows->setAutoFillBackground(false);
    auto* autoScroll = new GamepadDragAutoScroller(*m_scroll, Qt::Vertical);
    connect(m_rows, &GamepadSetupTileList::dragHovered, autoScroll, &GamepadDragAutoScroller::dragMoved);
    connect(m_rows, &GamepadSetupTileList::dragLeft, autoScroll, &GamepadDragAutoScroller::dragEnded);
    layout->addWidget(m_scroll, 1);
    connect(m_rows, &GamepadSetupTileList::tileDragAboutToStart, this, [this](GamepadSetupTile* tile) {
        m_dragTileY = tile->mapTo(m_scroll->viewport(), QPoint(0, 0)).y();
    });
    connect(m_rows, &GamepadSetupTileList::tileDragStarted, this, [this](GamepadSetupTile* tile) {
        if (const std::optional<int> y = std::exchange(m_dragTileY, std::nullopt))
            keepTileAt(tile, *y);
    });

    auto* detailsLayout = new QVBoxLayout(m_details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->setSpacing(8);
    detailsLayout->addWidget(m_nameField);
    m_layersSlot = new QVBoxLayout;
    m_layersSlot->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addLayout(m_layersSlot);
    m_details->hide();

    connect(&editor, &GamepadCustomizationEditor::setupsChanged, this, &GamepadSetupsSidebar::refresh);
    refresh();
}

void GamepadSetupsSidebar::placeLayersSection(QWidget* section) {
    if (m_layersSlot->indexOf(section) < 0)
        m_layersSlot->addWidget(section);
    section->show();
}

void GamepadSetupsSidebar::refresh() {
    m_refresh.run();
}

void GamepadSetupsSidebar::refreshOnce() {
    // The room a drag took is given back with the first change after it (its drop, or any later one).
    if (std::exchange(m_holdsDragRoom, false))
        m_rows->setExtraMargins({});
    m_rows->refresh();
    // The details move into the open row; the widgets stay the same, so a field being typed in keeps
    // its text and focus.
    // Only the edited setup's row opens.
    auto* open = static_cast<GamepadSetupRow*>(m_rows->tile(m_editor.setups().selectedProfileID()));
    if (!open || !open->isExpanded()) {
        // Kept by the sidebar, not by a row that may be on its way out.
        if (m_details->parentWidget() != this)
            m_details->setParent(this);
        m_details->hide();
        return;
    }
    // Added only when elsewhere: adding it again asks the whole sidebar to lay out again.
    if (open->detailsLayout()->indexOf(m_details) < 0)
        open->detailsLayout()->addWidget(m_details);
    m_details->show();
}

void GamepadSetupsSidebar::keepTileAt(GamepadSetupTile* tile, int viewportY) {
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // Each pass places the rows as they now are; room added at one end takes a second pass.
    for (int pass = 0; pass < 3; ++pass) {
        for (int level = 0; level < 8; ++level)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const int wanted = bar->value() + tile->mapTo(m_scroll->viewport(), QPoint(0, 0)).y() - viewportY;
        QMargins room = m_rows->extraMargins();
        if (wanted < bar->minimum()) {
            room.setTop(room.top() + bar->minimum() - wanted);
        } else if (wanted > bar->maximum()) {
            room.setBottom(room.bottom() + wanted - bar->maximum());
        } else {
            bar->setValue(wanted);
            return;
        }
        m_rows->setExtraMargins(room);
        m_holdsDragRoom = true;
    }
}

void GamepadSetupsSidebar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Geist::color(Geist::ColorToken::background200, m_scheme.scheme()));
}

}  // namespace tavelo

#include "editor/canvas/GamepadLayersList.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <map>
#include <set>

#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/canvas/GamepadLayerRow.h"

namespace tavelo {

namespace {

constexpr int kRowSpacing = 4;

}  // namespace

GamepadLayersList::GamepadLayersList(GamepadCustomizationEditor& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_commands(editor) {
    setAccessibleName(QStringLiteral("Layers"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kRowSpacing);
    m_header = new QLabel(QStringLiteral("LAYERS"), this);
    m_header->setFont(Geist::font(Geist::TypographyToken::label12));
    m_header->setContentsMargins(8, 0, 8, 0);
    column->addWidget(m_header);
    m_empty =
        new QLabel(QStringLiteral("No components yet. Draw a shape on the canvas, add a joystick, trigger, "
                                  "or trackpad, or use Layout tools → Show Default Controls."),
                   this);
    m_empty->setWordWrap(true);
    m_empty->setFont(Geist::font(Geist::TypographyToken::copy13));
    m_empty->setContentsMargins(12, 12, 12, 12);
    column->addWidget(m_empty);
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(kRowSpacing);
    column->addLayout(m_rowsLayout);
    column->addStretch(1);

    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    connect(&editor, &GamepadCustomizationEditor::environmentChanged, this, [this] { refresh(); });
    refresh();
}

GamepadLayersList::~GamepadLayersList() = default;

void GamepadLayersList::refresh() {
    const ColorScheme scheme = m_editor.colorScheme();
    const bool schemeChanged = !m_scheme || *m_scheme != scheme;
    if (schemeChanged) {
        m_scheme = scheme;
        QPalette palette = m_header->palette();
        palette.setColor(QPalette::WindowText, Geist::color(Geist::ColorToken::gray900, scheme));
        m_header->setPalette(palette);
        m_empty->setPalette(palette);
    }

    const std::vector<GamepadEditorComponentItem> items = m_commands.items();
    const GamepadControlSelection& selection = m_editor.controlSelection();
    // Where the keyboard focus is among the rows, before they change.
    QWidget* focus = QApplication::focusWidget();
    std::optional<std::size_t> focusedPlace;
    std::size_t focusedButton = 0;
    for (std::size_t i = 0; focus && i < std::size_t(m_shownRows); ++i) {
        const std::array<QAbstractButton*, 5> buttons = m_rows[i]->buttons();
        if (const auto found = std::find(buttons.begin(), buttons.end(), focus); found != buttons.end()) {
            focusedPlace = i;
            focusedButton = std::size_t(found - buttons.begin());
        }
    }
    GamepadLayerRow* focusedRow = focusedPlace ? m_rows[*focusedPlace] : nullptr;
    const std::vector<GamepadLayerRow*> rows = rowsFor(items);
    if (rows != m_rows) {
        // In the list's order in the layout and among the list's children, which Tab walks.
        for (GamepadLayerRow* row : rows)
            m_rowsLayout->removeWidget(row);
        for (GamepadLayerRow* row : rows) {
            m_rowsLayout->addWidget(row);
            row->raise();
        }
        m_rows = rows;
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool selected = selection.isActive && selection.members.contains(items[i].identity);
        m_rows[i]->setItem(items[i], selected);
        m_rows[i]->show();
    }
    // A row about to go holding the focus (its control deleted) hands it to the same button of the row
    // that takes its place, or of the new last row, before it hides: hidden, it would pass the focus on
    // out of the list. With no row left, the editor gives it to the canvas.
    const auto shownEnd = m_rows.begin() + std::ptrdiff_t(items.size());
    if (focusedRow && !items.empty() && std::find(m_rows.begin(), shownEnd, focusedRow) == shownEnd) {
        GamepadLayerRow* neighbour = m_rows[std::min(*focusedPlace, items.size() - 1)];
        QAbstractButton* button = neighbour->buttons()[focusedButton];
        (button->isEnabled() ? button : neighbour->selectButton())->setFocus(Qt::OtherFocusReason);
    }
    for (std::size_t i = items.size(); i < m_rows.size(); ++i)
        m_rows[i]->hide();
    const bool emptyChanged = m_empty->isVisibleTo(this) != items.empty();
    m_shownRows = int(items.size());
    m_empty->setVisible(items.empty());
    // The rows repaint themselves when their item changes; the whole list only for a new scheme or the
    // empty state's surface.
    if (schemeChanged || emptyChanged)
        update();
}

std::vector<GamepadLayerRow*> GamepadLayersList::rowsFor(
    const std::vector<GamepadEditorComponentItem>& items) {
    std::map<GamepadControlIdentity, GamepadLayerRow*> shown;
    for (int i = 0; i < m_shownRows; ++i)
        shown.emplace(m_rows[std::size_t(i)]->item().identity, m_rows[std::size_t(i)]);
    std::vector<GamepadLayerRow*> rows(items.size(), nullptr);
    std::set<GamepadLayerRow*> taken;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (const auto found = shown.find(items[i].identity); found != shown.end()) {
            rows[i] = found->second;
            taken.insert(found->second);
        }
    }
    // New controls take the rows of controls that went, then the spare rows, then new rows.
    std::vector<GamepadLayerRow*> free;
    for (GamepadLayerRow* row : m_rows) {
        if (!taken.contains(row))
            free.push_back(row);
    }
    auto next = free.begin();
    for (GamepadLayerRow*& row : rows) {
        if (row)
            continue;
        if (next != free.end())
            row = *next++;
        else
            row = new GamepadLayerRow(
                m_commands, [this] { return m_editor.colorScheme(); }, this);
    }
    rows.insert(rows.end(), next, free.end());
    return rows;
}

std::vector<GamepadLayerRow*> GamepadLayersList::visibleRows() const {
    return {m_rows.begin(), m_rows.begin() + m_shownRows};
}

void GamepadLayersList::paintEvent(QPaintEvent*) {
    if (!m_empty->isVisible())
        return;
    const ColorScheme scheme = m_editor.colorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    GeistPainting::paintRoundedSurface(painter, QRectF(m_empty->geometry()), 6,
                                       Geist::color(Geist::ColorToken::gray100, scheme),
                                       Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1);
}

}  // namespace tavelo

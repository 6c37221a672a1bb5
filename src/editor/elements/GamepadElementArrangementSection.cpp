/*
 * Turns button clicks into restack, align and distribute commands on the editor's current
 * selection. A click runs a small lambda that calls the command object built on the shared editor;
 * the buttons hold no selection state of their own. Two things flow back in: the editor's
 * selection signal, which makes refresh() show or hide the arranging block, and a change of width,
 * which makes resizeEvent() switch the arranging buttons between a row and a column. The widgets
 * are created once in the constructor and afterwards only shown, hidden or laid out again.
 */
#include "editor/elements/GamepadElementArrangementSection.h"

#include <QBoxLayout>
#include <QGridLayout>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/elements/GamepadInspectorText.h"

namespace tavelo {

namespace {

constexpr int kSectionSpacing = 12;      // points
constexpr int kButtonSpacing = 8;        // points
constexpr int kMinimumColumnWidth = 10;  // points

}  // namespace

GamepadElementArrangementSection::GamepadElementArrangementSection(GamepadCustomizationEditor& editor,
                                                                   ColorSchemeSource& schemes,
                                                                   QWidget* parent)
    : QWidget(parent), m_editor(editor), m_commands(editor), m_arranging(new QWidget) {
    // Buttons start without a parent and get one when their layout is installed in a widget, which
    // then owns them. The list only records them so that button() can find them by title, so it
    // must not delete them.
    const auto makeButton = [&](const QString& title, std::function<void()> action) {
        auto* button =
            new GeistButton(schemes, title, Geist::ButtonVariant::secondary, Geist::ControlSize::small);
        connect(button, &GeistButton::clicked, this, std::move(action));
        m_buttons.push_back(button);
        return button;
    };
    auto* layers = new QGridLayout;
    layers->setVerticalSpacing(kButtonSpacing);
    layers->setColumnMinimumWidth(0, kMinimumColumnWidth);
    layers->setColumnMinimumWidth(1, kMinimumColumnWidth);
    layers->setColumnStretch(0, 1);
    layers->setColumnStretch(1, 1);
    const std::array<std::pair<const char*, GamepadLayerMove>, 4> moves{{
        {"Back", GamepadLayerMove::sendToBack},
        {"Backward", GamepadLayerMove::sendBackward},
        {"Forward", GamepadLayerMove::bringForward},
        {"Front", GamepadLayerMove::bringToFront},
    }};
    for (int i = 0; i < int(moves.size()); ++i) {
        // The move is copied because the lambda runs long after the local array is gone. Index 2,
        // "Forward", lands in row 2 / 2 = 1 and column 2 % 2 = 0.
        const GamepadLayerMove move = moves[i].second;
        layers->addWidget(makeButton(QString::fromLatin1(moves[i].first),
                                     [this, move] { m_commands.restackSelectedControl(move); }),
                          i / 2, i % 2, Qt::AlignCenter);
    }

    m_arrangingButtons = new QBoxLayout(QBoxLayout::LeftToRight);
    m_arrangingButtons->setSpacing(kButtonSpacing);
    using Axis = GamepadArrangementAxis;
    m_arrangingButtons->addWidget(
        makeButton(QStringLiteral("Align H"), [this] { m_commands.alignSelection(Axis::horizontal); }), 0,
        Qt::AlignLeading | Qt::AlignVCenter);
    m_arrangingButtons->addWidget(
        makeButton(QStringLiteral("Align V"), [this] { m_commands.alignSelection(Axis::vertical); }), 0,
        Qt::AlignLeading | Qt::AlignVCenter);
    m_arrangingButtons->addWidget(makeButton(QStringLiteral("Distribute H"),
                                             [this] { m_commands.distributeSelection(Axis::horizontal); }),
                                  0, Qt::AlignLeading | Qt::AlignVCenter);
    m_arrangingButtons->addWidget(makeButton(QStringLiteral("Distribute V"),
                                             [this] { m_commands.distributeSelection(Axis::vertical); }),
                                  0, Qt::AlignLeading | Qt::AlignVCenter);
    // The stretch takes the spare room, so the buttons stay together at the leading end. It is
    // also a layout item without a widget, which is why fitArrangingButtons() has to test for one.
    m_arrangingButtons->addStretch(1);
    auto* arranging = new QVBoxLayout(m_arranging);
    arranging->setContentsMargins(0, 0, 0, 0);
    arranging->setSpacing(kSectionSpacing);
    arranging->addLayout(m_arrangingButtons);
    arranging->addWidget(makeInspectorHelpText(
        schemes, QStringLiteral("Alignment and distribution apply to the current multi-selection.")));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSectionSpacing);
    layout->addLayout(layers);
    layout->addWidget(m_arranging);
    connect(&editor, &GamepadCustomizationEditor::controlSelectionChanged, this, [this] { refresh(); });
    // The signal reports only later changes, so the starting visibility has to be set here.
    refresh();
}

// Matches the visible text exactly, including case, and returns null when no button carries the
// title. Renaming a button therefore also changes the key that callers must pass.
GeistButton* GamepadElementArrangementSection::button(const QString& title) const {
    for (GeistButton* button : m_buttons) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

bool GamepadElementArrangementSection::arrangesInARow() const {
    return m_arrangingButtons->direction() == QBoxLayout::LeftToRight;
}

void GamepadElementArrangementSection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitArrangingButtons();
}

// Adds up the preferred widths and the gaps between them and compares the sum with the section's
// width. Four buttons of 60, 60, 80 and 80 need 280 + 3 × 8 = 304 points: a width of 304 still
// gives a row, 303 gives a column. Because size hints are used and not current geometry, the
// result does not depend on the present direction, so the layout cannot flip back and forth at one
// width.
void GamepadElementArrangementSection::fitArrangingButtons() {
    int rowWidth = 0;
    int count = 0;
    for (int i = 0; i < m_arrangingButtons->count(); ++i) {
        if (QWidget* widget = m_arrangingButtons->itemAt(i)->widget()) {
            rowWidth += widget->sizeHint().width();
            ++count;
        }
    }
    rowWidth += kButtonSpacing * std::max(0, count - 1);
    const auto direction = rowWidth <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Runs inside a resize, so the direction is set only when it differs, to avoid needless layout
    // work.
    if (m_arrangingButtons->direction() != direction)
        m_arrangingButtons->setDirection(direction);
}

// Children deleted after this point may still write (a focused field commits); none of it reaches back.
GamepadElementArrangementSection::~GamepadElementArrangementSection() {
    // Members such as the command object are destroyed before QWidget deletes the children, so a
    // late editor signal must not reach refresh() by then.
    disconnect(&m_editor, nullptr, this, nullptr);
}

void GamepadElementArrangementSection::refresh() {
    m_arranging->setVisible(m_editor.selectedControlIDs().size() >= 2);
}

}  // namespace tavelo

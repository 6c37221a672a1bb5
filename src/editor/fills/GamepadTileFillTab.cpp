/*
 * Edits the tile fill of the tab's target in the scheme being edited. The constructor builds the
 * controls around two lambdas: one reads the current tile fill from the context, the other writes
 * a whole one back. A handler reads, changes a single value and writes, so the rest of the fill
 * survives. Nothing is cached here: refresh() reads the fill again and hands it to the preview,
 * pattern picker, sliders and alignment cells. The context must outlive the tab, because the
 * lambdas keep a reference to it.
 */
#include "editor/fills/GamepadTileFillTab.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPainting.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "editor/GamepadColorText.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadFillSwatch.h"
#include "editor/views/GamepadSegmentedPicker.h"
#include "editor/views/GamepadSliderRow.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

// Indexed by segment, so the order must match the picker's options: Dots, Grid, Checker, Diagonal.
// Index 2 draws the checkerboard.
const std::array<const char*, 4> patternSymbols{"circle.grid.3x3", "tablecells", "checkerboard.rectangle",
                                                "line.diagonal"};

QString wholePercent(double value) {
    return GamepadColorText::wholePercentText(value) + QLatin1Char('%');
}

// The rounded background under the nine cells. Its fixed size is exactly three cells each way: 3 ×
// 44 = 132 wide and 3 × 34 = 102 high. Changing the cell size means changing this one too.
class AlignmentGrid final : public QWidget {
public:
    AlignmentGrid(ColorSchemeSource& schemes, QWidget* parent)
        : QWidget(parent), m_scheme(schemes, this, [this] { update(); }) {
        setFixedSize(132, 102);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(GeistPainting::continuousRoundedRect(QRectF(rect()), 6),
                         Geist::color(Geist::ColorToken::gray100, m_scheme.scheme()));
    }

private:
    GeistSchemeLink m_scheme;
};

}  // namespace

GamepadTileAlignmentCell::GamepadTileAlignmentCell(ColorSchemeSource& schemes, QWidget* parent)
    : QAbstractButton(parent), m_schemes(schemes) {
    setFixedSize(44, 34);
    setCursor(Qt::PointingHandCursor);
    connect(&schemes, &ColorSchemeSource::colorSchemeChanged, this, [this] { update(); });
}

// Repaints only when the state flips, so refresh() can call this for the whole grid and redraw
// just the cells that changed.
void GamepadTileAlignmentCell::setCurrent(bool current) {
    if (std::exchange(m_current, current) != current)
        update();
}

void GamepadTileAlignmentCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Geist::color(m_current ? Geist::ColorToken::blue700 : Geist::ColorToken::grayAlpha600,
                                  m_schemes.colorScheme()));
    // The centre is taken in floating point: a 44 × 34 cell gives (22, 17), while the integer
    // QRect::center() would round to (21, 16) and set the dot off centre.
    painter.drawEllipse(QRectF(rect()).center(), 2.5, 2.5);
}

GamepadTileFillTab::GamepadTileFillTab(GamepadFillEditorContext& context,
                                       const GamepadFillEditorTarget& target, QWidget* parent)
    : GamepadFillTab(context, target, parent) {
    // The lambdas ask for target and scheme at the time of the call, so an edit goes to the scheme
    // being edited then. "this->" is needed because the constructor parameter target hides the
    // method.
    auto tile = [&context, this] {
        return context.fills.currentTileFill(this->target(), context.editingScheme());
    };
    auto write = [&context, this](const GamepadTileFill& value) {
        context.fills.setTileFill(value, this->target(), context.editingScheme());
    };

    auto* previewBox = new QWidget(this);
    previewBox->setFixedHeight(220);
    auto* stack = new QStackedLayout(previewBox);
    // StackAll shows both pages at once with the current one on top. The first widget added
    // becomes current, so the overlay must be added before the preview, or the swatch would cover
    // the button.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_preview = new GamepadFillSwatch(context.schemes, context.images, 6, previewBox);
    m_preview->setFocusPolicy(Qt::NoFocus);
    auto* overlay = new QWidget(previewBox);
    auto* centred = new QVBoxLayout(overlay);
    m_selectSource = new GeistButton(context.schemes, QStringLiteral("Select source..."),
                                     Geist::ButtonVariant::secondary, Geist::ControlSize::medium, overlay);
    m_selectSource->setIcon(QIcon(QPixmap::fromImage(
        GamepadSymbolRenderer::image(QStringLiteral("rectangle.and.cursorarrow"), 48, Qt::black))));
    centred->addWidget(m_selectSource, 0, Qt::AlignCenter);
    stack->addWidget(overlay);
    stack->addWidget(m_preview);
    connect(m_selectSource, &QAbstractButton::clicked, this, &GamepadTileFillTab::selectSourceRequested);
    rows()->addWidget(previewBox);

    auto* patternRow = new QHBoxLayout;
    patternRow->addWidget(new GeistLabel(context.schemes, QStringLiteral("Tile type"),
                                         Geist::TypographyToken::label14, Geist::ColorToken::gray900, this));
    patternRow->addStretch(1);
    m_pattern = makeGamepadSegmentedPicker(context.editor, context.schemes,
                                           {QStringLiteral("Dots"), QStringLiteral("Grid"),
                                            QStringLiteral("Checker"), QStringLiteral("Diagonal")},
                                           this);
    m_pattern->setAccessibleName(QStringLiteral("Tile type"));
    m_pattern->setSegmentPainter([](QPainter& painter, int index, const QRectF& area, const QColor& color) {
        QRectF box(0, 0, 16, 16);
        box.moveCenter(area.center());
        GamepadSymbolRenderer::draw(painter, QString::fromLatin1(patternSymbols[size_t(index)]), box, color);
    });
    m_pattern->setFixedWidth(190);
    connect(m_pattern, &GeistSegmentedControl::activated, this, [tile, write](int index) {
        GamepadTileFill value = tile();
        // The segment index is cast straight to the enumeration, and refresh() casts back, so
        // options and enumerators must keep the same order.
        value.pattern = GamepadTilePattern(index);
        write(value);
    });
    patternRow->addWidget(m_pattern);
    rows()->addLayout(patternRow);

    // Turns a member pointer into a getter and setter pair, so one piece of code serves scale and
    // both spacings. The setter reads the fill afresh before changing its member, which keeps
    // edits made through other controls.
    auto field = [tile, write](double GamepadTileFill::*member) {
        return GamepadMetricBinding{[tile, member] { return tile().*member; },
                                    [tile, write, member](double value) {
                                        GamepadTileFill next = tile();
                                        next.*member = value;
                                        write(next);
                                    }};
    };
    auto sliderRow = [&context, field, this](const QString& title, double minimum, double maximum,
                                             double GamepadTileFill::*member) {
        return new GamepadSliderRow(context.editor, context.schemes, GamepadSliderRow::Look::fill, title,
                                    minimum, maximum, field(member), wholePercent, this);
    };
    m_scale = sliderRow(QStringLiteral("Scale"), 0.25, 4, &GamepadTileFill::scale);
    m_spacingX = sliderRow(QStringLiteral("Spacing X"), 0, 2, &GamepadTileFill::spacingX);
    m_spacingY = sliderRow(QStringLiteral("Spacing Y"), 0, 2, &GamepadTileFill::spacingY);
    for (GamepadSliderRow* row : {m_scale, m_spacingX, m_spacingY})
        rows()->addWidget(row);

    auto* alignmentRow = new QHBoxLayout;
    alignmentRow->setSpacing(12);
    auto* alignmentTitle = new GeistLabel(context.schemes, QStringLiteral("Alignment"),
                                          Geist::TypographyToken::label14, Geist::ColorToken::gray900, this);
    alignmentTitle->setFixedWidth(84);
    alignmentRow->addWidget(alignmentTitle, 0, Qt::AlignTop);
    auto* grid = new AlignmentGrid(context.schemes, this);
    auto* cells = new QGridLayout(grid);
    // Without margins or spacing the cells fill the background edge to edge, leaving no dead
    // strips between the click areas.
    cells->setContentsMargins(0, 0, 0, 0);
    cells->setSpacing(0);
    for (int index = 0; index < 9; ++index) {
        auto* cell = new GamepadTileAlignmentCell(context.schemes, grid);
        connect(cell, &QAbstractButton::clicked, this, [tile, write, index] {
            GamepadTileFill value = tile();
            // Cells count row by row, and the index is the enumeration value: index 5 sits at row
            // 5 / 3 = 1, column 5 % 3 = 2.
            value.alignment = GamepadTileAlignment(index);
            write(value);
        });
        cells->addWidget(cell, index / 3, index % 3, Qt::AlignCenter);
        m_cells[size_t(index)] = cell;
    }
    alignmentRow->addWidget(grid, 0, Qt::AlignTop);
    alignmentRow->addStretch(1);
    rows()->addLayout(alignmentRow);

    finishRows();
    // Must stay last: refresh() uses the preview, picker, sliders and cells without null checks.
    refresh();
}

void GamepadTileFillTab::refresh() {
    GamepadFillTab::refresh();
    const GamepadTileFill tile = context().fills.currentTileFill(target(), context().editingScheme());
    m_preview->setFill(GamepadFillStyle(tile));
    m_pattern->setCurrentIndex(int(tile.pattern));
    for (GamepadSliderRow* row : {m_scale, m_spacingX, m_spacingY})
        row->refresh();
    // At most one cell matches, since the indices differ. The previous cell is cleared in the same
    // pass.
    for (size_t index = 0; index < m_cells.size(); ++index)
        m_cells[index]->setCurrent(int(tile.alignment) == int(index));
}

}  // namespace tavelo

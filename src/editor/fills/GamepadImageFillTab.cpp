/*
 * Edits the image fill of one target in the scheme being edited. The constructor stacks two
 * buttons over a preview, then adds an error line, a content mode menu and a row of sliders. The
 * controls keep no copy of the fill: an edit reads the current one from `context.fills`, changes
 * one field and writes the whole value back. refresh() goes the other way and pushes the stored
 * fill and the last import error into the widgets. Choosing a file is left to whoever receives
 * `uploadRequested`.
 */
#include "editor/fills/GamepadImageFillTab.h"

#include <QStackedLayout>
#include <QVBoxLayout>

#include "design/widgets/GeistButton.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistMenuPicker.h"
#include "editor/GamepadColorText.h"
#include "editor/fills/GamepadFillEditorContext.h"
#include "editor/fills/GamepadFillSwatch.h"
#include "editor/views/GamepadSliderRow.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

namespace {

// The position is the value of GamepadImageContentMode: the menu's index is cast to the enum and
// back, so this order and the enum's must change together.
const QStringList contentModeNames{QStringLiteral("Fill"), QStringLiteral("Fit"), QStringLiteral("Tile")};

}  // namespace

GamepadImageFillTab::GamepadImageFillTab(GamepadFillEditorContext& context,
                                         const GamepadFillEditorTarget& target, QWidget* parent)
    : GamepadFillTab(context, target, parent) {
    // Asks for the target and the scheme at the time of the call, so a control built once still
    // edits the right fill after the scheme changes. `this->target()` is needed because the
    // constructor's parameter hides the method's name.
    auto image = [&context, this] {
        return context.fills.currentImageFill(this->target(), context.editingScheme());
    };
    auto write = [&context, this](const GamepadImageFill& value) {
        context.fills.setImageFill(value, this->target(), context.editingScheme());
    };

    auto* previewBox = new QWidget(this);
    previewBox->setFixedHeight(300);
    auto* stack = new QStackedLayout(previewBox);
    // StackAll keeps both layers visible at once; the default mode would show one of them.
    stack->setStackingMode(QStackedLayout::StackAll);
    m_preview = new GamepadFillSwatch(context.schemes, context.images, 6, previewBox);
    m_preview->setFocusPolicy(Qt::NoFocus);
    auto* overlay = new QWidget(previewBox);
    auto* buttons = new QVBoxLayout(overlay);
    buttons->setSpacing(8);
    buttons->addStretch(1);
    m_upload = new GeistButton(context.schemes, QStringLiteral("Upload from computer"),
                               Geist::ButtonVariant::primary, Geist::ControlSize::medium, overlay);
    m_make = new GeistButton(context.schemes, QStringLiteral("Make an image"),
                             Geist::ButtonVariant::secondary, Geist::ControlSize::medium, overlay);
    m_make->setIcon(QIcon(
        QPixmap::fromImage(GamepadSymbolRenderer::image(QStringLiteral("photo.badge.plus"), 48, Qt::black))));
    buttons->addWidget(m_upload, 0, Qt::AlignHCenter);
    buttons->addWidget(m_make, 0, Qt::AlignHCenter);
    buttons->addStretch(1);
    // The overlay goes in before the preview on purpose: the first widget added becomes the
    // current one, and StackAll raises the current one. In the other order the preview would cover
    // the buttons and take their clicks.
    stack->addWidget(overlay);
    stack->addWidget(m_preview);
    connect(m_upload, &QAbstractButton::clicked, this, &GamepadImageFillTab::uploadRequested);
    connect(m_make, &QAbstractButton::clicked, this, [&context, this] {
        context.fills.generateTextureImage(this->target(), context.editingScheme());
    });
    rows()->addWidget(previewBox);

    m_error = new GeistLabel(context.schemes, QString(), Geist::TypographyToken::copy13,
                             Geist::ColorToken::red900, this);
    m_error->setMaximumLineCount(0);
    rows()->addWidget(m_error);

    m_contentMode = new GeistMenuPicker(context.schemes, QStringLiteral("Content mode"), this);
    m_contentMode->setAppearance(GeistMenuPicker::Appearance::filledMenuButton);
    m_contentMode->setOptions(contentModeNames);
    // Changes one field of a fresh copy, so the adjustments survive a change of mode. Picking
    // "Tile" gives index 2, which is stored as the enum's value 2.
    connect(m_contentMode, &GeistMenuPicker::activated, this, [image, write](int index) {
        GamepadImageFill value = image();
        value.contentMode = GamepadImageContentMode(index);
        write(value);
    });
    rows()->addWidget(m_contentMode);

    // Pairs a label with a pointer to the field it edits, so one loop can build the sliders. The
    // count has to equal the size of `m_adjustments`, which the loop fills by the same index.
    const std::array<std::pair<const char*, double GamepadImageFill::*>, 7> adjustments{{
        {"Exposure", &GamepadImageFill::exposure},
        {"Contrast", &GamepadImageFill::contrast},
        {"Saturation", &GamepadImageFill::saturation},
        {"Temperat...", &GamepadImageFill::temperature},
        {"Tint", &GamepadImageFill::tint},
        {"Highlights", &GamepadImageFill::highlights},
        {"Shadows", &GamepadImageFill::shadows},
    }};
    for (size_t index = 0; index < adjustments.size(); ++index) {
        // Copied into a local so that the lambdas can hold it by value; the table is gone once the
        // constructor returns.
        const auto member = adjustments[index].second;
        m_adjustments[index] = new GamepadSliderRow(
            context.editor, context.schemes, GamepadSliderRow::Look::fill,
            QString::fromLatin1(adjustments[index].first), -1, 1,
            {[image, member] { return image().*member; },
             [image, write, member](double value) {
                 // Reads the fill again on each change, so moving Contrast keeps an Exposure set a
                 // moment before.
                 GamepadImageFill next = image();
                 next.*member = value;
                 write(next);
             }},
            // Whole hundredths, without a percent sign.
            [](double value) { return GamepadColorText::wholePercentText(value); }, this);
        rows()->addWidget(m_adjustments[index]);
    }

    finishRows();
    // Comes last because refresh() uses the preview, the label, the menu and all the sliders, and
    // these pointers are set only by the code above.
    refresh();
}

void GamepadImageFillTab::refresh() {
    GamepadFillTab::refresh();
    const GamepadImageFill image = context().fills.currentImageFill(target(), context().editingScheme());
    m_preview->setFill(GamepadFillStyle(image));
    const std::optional<QString>& error = context().editor.viewState().fillImageImportError;
    m_error->setText(error.value_or(QString()));
    // Visibility hangs on whether there is an error, not on its text, so without one the label is
    // hidden and leaves no gap in the rows.
    m_error->setVisible(error.has_value());
    // value() yields an empty string for an index outside the list, where operator[] would require
    // a valid one. A stored mode of 1 selects index 1 with the text "Fit".
    m_contentMode->setSelection(int(image.contentMode), contentModeNames.value(int(image.contentMode)));
    for (GamepadSliderRow* row : m_adjustments)
        row->refresh();
}

}  // namespace tavelo

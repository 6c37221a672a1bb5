/*
 * Shows the edited keypad as a cached picture with the device frame laid over it as a child
 * widget. Changes of the keypad, the canvas layout size, the environment, the scheme or the
 * widget's size lead to refresh(), which drops the picture and places the frame. The next
 * paintEvent() draws the picture anew and later ones only copy it. Both take their place and scale
 * from screenRect() and displayScale(), so they stay aligned.
 */
#include "editor/views/GamepadEditorCanvasPlaceholder.h"

#include <QPainter>
#include <algorithm>

#include "design/widgets/GeistPainting.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/views/GamepadEditorDeviceFrameView.h"
#include "model/GamepadResolvedControl.h"
#include "model/render/GamepadKeypadPainter.h"

namespace tavelo {

namespace {

// Room kept around the device in the slot, in points.
constexpr qreal kMargin = 24;

// An ID that does not resolve gives the default frame, so callers have a canvas size to work with.
GamepadEditorDeviceFrame frameOf(const GamepadCustomization& document) {
    return GamepadEditorDeviceFrame::resolve(document.deviceCanvas.frameID)
        .value_or(GamepadEditorDeviceFrame::defaultFrame());
}

}  // namespace

GamepadEditorCanvasPlaceholder::GamepadEditorCanvasPlaceholder(GamepadCustomizationEditor& editor,
                                                               ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_frameView(new GamepadEditorDeviceFrameView(schemes, this))
    , m_scheme(schemes, this, [this] { refresh(); }) {
    setAccessibleName(QStringLiteral("Keypad canvas"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 160);
    connect(&editor, &GamepadCustomizationEditor::customizationChanged, this,
            &GamepadEditorCanvasPlaceholder::refresh);
    connect(&editor, &GamepadCustomizationEditor::canvasLayoutSizeChanged, this,
            &GamepadEditorCanvasPlaceholder::refresh);
    connect(&editor, &GamepadCustomizationEditor::environmentChanged, this,
            &GamepadEditorCanvasPlaceholder::refresh);
    refresh();
}

// The tighter side decides. A canvas of 500 x 1000 in a widget of 448 x 648 has 400 x 600 of room,
// so the scale is min(0.8, 0.6) = 0.6. The lower bound of 1 keeps the room positive in a widget
// smaller than its margins.
qreal GamepadEditorCanvasPlaceholder::displayScale() const {
    const QSizeF canvas = frameOf(m_editor.customization()).canvasSize();
    const qreal w = std::max<qreal>(width() - 2 * kMargin, 1);
    const qreal h = std::max<qreal>(height() - 2 * kMargin, 1);
    return std::clamp(std::min(w / canvas.width(), h / canvas.height()), 0.05, 4.0);
}

QRectF GamepadEditorCanvasPlaceholder::screenRect() const {
    const QSizeF canvas = frameOf(m_editor.customization()).canvasSize() * displayScale();
    return QRectF(QPointF((width() - canvas.width()) / 2, (height() - canvas.height()) / 2), canvas);
}

void GamepadEditorCanvasPlaceholder::refresh() {
    // A null picture is the sign for paintEvent() to draw it again.
    m_picture = QImage();
    const QRectF screen = screenRect();
    m_frameView->setGeometry(screen.toAlignedRect());
    m_frameView->setDeviceFrame(frameOf(m_editor.customization()), displayScale());
    update();
}

void GamepadEditorCanvasPlaceholder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refresh();
}

void GamepadEditorCanvasPlaceholder::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QRectF screen = screenRect();
    const QSize pixels = (screen.size() * ratio).toSize();
    // The size check also notices a new pixel ratio, as after a move to another display, which
    // does not pass through refresh().
    if (m_picture.isNull() || m_picture.size() != pixels) {
        m_picture = QImage(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        // With the ratio set, the painter below works in points while the image holds device
        // pixels.
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        QPainter picture(&m_picture);
        picture.setRenderHint(QPainter::Antialiasing);
        const GamepadCustomization& document = m_editor.customization();
        const GamepadEditorDeviceFrame frame = frameOf(document);
        const QSizeF canvas = frame.canvasSize();
        const qreal s = displayScale();
        picture.scale(s, s);
        // The clip is given in canvas points because the painter is already scaled, hence the
        // geometry at scale 1. It cuts the keypad to the corner radius the frame is drawn with.
        picture.setClipPath(GeistPainting::continuousRoundedRect(
            QRectF(QPointF(0, 0), canvas), GamepadEditorDeviceFrameView::geometry(frame, 1).cornerRadius));
        GamepadKeypadPainter keypad(m_fills);
        keypad.paint(picture, document, document.resolvedControls(canvas, m_editor.defaultLabelProvider()),
                     canvas, m_editor.editingColorScheme());
        ++m_pictureDrawCount;
    }
    QPainter painter(this);
    painter.drawImage(screen.topLeft(), m_picture);
}

}  // namespace tavelo

#include "editor/fills/GamepadPaletteMenu.h"

#include <QMenu>
#include <QPainter>

#include "design/Geist.h"
#include "design/widgets/GeistPainting.h"
#include "editor/GamepadCustomizationEditor.h"
#include "editor/GamepadFillEditing.h"
#include "model/render/GamepadSymbolRenderer.h"

namespace tavelo {

GamepadPaletteMenu::GamepadPaletteMenu(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                       QWidget* parent)
    : QAbstractButton(parent)
    , m_editor(editor)
    , m_menu(new QMenu(this))
    , m_scheme(schemes, this, [this] { update(); }) {
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    const std::pair<const char*, GamepadEditorColorScheme> items[] = {
        {"System", GamepadEditorColorScheme::system},
        {"Light", GamepadEditorColorScheme::light},
        {"Dark", GamepadEditorColorScheme::dark},
    };
    for (const auto& [title, scheme] : items) {
        m_menu->addAction(QString::fromLatin1(title), this, [this, scheme = scheme] {
            GamepadFillEditing(m_editor).selectEditingColorScheme(scheme);
        });
    }
    connect(this, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(mapToGlobal(QPoint(0, height()))); });
    connect(&editor, &GamepadCustomizationEditor::environmentChanged, this, [this] {
        setAccessibleName(labelText());
        update();
    });
    setAccessibleName(labelText());
}

QString GamepadPaletteMenu::labelText() const {
    return QStringLiteral("On this %1 palette")
        .arg(isDark(m_editor.editingColorScheme()) ? QStringLiteral("dark") : QStringLiteral("light"));
}

QSize GamepadPaletteMenu::sizeHint() const {
    return {240, 40};
}

void GamepadPaletteMenu::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = m_scheme.scheme();
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath box = GeistPainting::continuousRoundedRect(area, 6);
    painter.fillPath(box, Geist::color(Geist::ColorToken::background100, scheme));
    painter.setPen(QPen(Geist::color(Geist::ColorToken::grayAlpha400, scheme), 1));
    painter.drawPath(box);
    const QColor ink = Geist::color(Geist::ColorToken::gray1000, scheme);
    painter.setPen(ink);
    painter.setFont(Geist::font(Geist::TypographyToken::label14));
    painter.drawText(area.adjusted(12, 0, -32, 0), Qt::AlignVCenter | Qt::AlignLeft, labelText());
    GamepadSymbolRenderer::draw(painter, QStringLiteral("chevron.down"),
                                QRectF(area.right() - 22, area.center().y() - 5, 10, 10), ink);
}

}  // namespace tavelo

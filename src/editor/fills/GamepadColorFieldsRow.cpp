/*
 * Shows a fill as a swatch, a hex field or name, and an opacity field inside one painted box. Text
 * flows two ways through the bindings: typing writes each keystroke out, and show() brings stored
 * values back unless the user is in the middle of editing. The swatch click is passed on as a
 * signal, and the open-popover look comes in through show(), so the row decides neither by itself.
 */
#include "editor/fills/GamepadColorFieldsRow.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>

#include "design/Geist.h"
#include "design/widgets/GeistFocusRingOverlay.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPainting.h"
#include "editor/fills/GamepadFillSwatch.h"

namespace tavelo {

namespace {

// The fields sit between the row's dividers, so their rings take the rounding of an inner corner.
constexpr qreal kFieldRingRadius = 4;

// Makes a frameless field, as the row paints the box around it; colours come later from restyle().
QLineEdit* plainField(ColorSchemeSource& schemes, const QString& placeholder, Qt::Alignment alignment,
                      QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    new GeistFocusRingOverlay(edit, schemes, kFieldRingRadius);
    edit->setFrame(false);
    edit->setPlaceholderText(placeholder);
    edit->setAlignment(alignment);
    edit->setFont(Geist::font(Geist::TypographyToken::label14Mono));
    return edit;
}

// Each keystroke goes to the binding; a field being typed in is never rewritten, and leaving it shows
// the stored value again.
void bind(QLineEdit* edit, const GamepadTextBinding* binding) {
    // textEdited fires for the user's typing but not for setText, so showing a stored value never
    // writes it back. The binding is captured as a pointer and must live as long as the field's
    // connections are in use.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [binding](const QString& text) {
        if (binding->set)
            binding->set(text);
    });
    // Replaces what was typed with the stored text, so a partial or refused entry doesn't linger.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, binding] {
        if (binding->get)
            edit->setText(binding->get());
    });
}

void showStored(QLineEdit* edit, const GamepadTextBinding& binding) {
    // Typed text stays until the field is left (which resets the modified flag through setText).
    if (edit->hasFocus() || edit->isModified() || !binding.get)
        return;
    const QString stored = binding.get();
    // Calling setText with the same text would still move the cursor and clear the field's undo
    // history.
    if (edit->text() != stored)
        edit->setText(stored);
}

// A one-pixel vertical line that takes the row's height and repaints itself when the colour scheme
// changes.
class FieldsDivider final : public QWidget {
public:
    FieldsDivider(ColorSchemeSource& schemes, QWidget* parent)
        : QWidget(parent), m_scheme(schemes, this, [this] { update(); }) {
        setFixedWidth(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Geist::color(Geist::ColorToken::grayAlpha300, m_scheme.scheme()));
    }

private:
    GeistSchemeLink m_scheme;
};

}  // namespace

// Members are initialised in the order of their declaration, and two depend on it: the stack must
// exist before the hex field and name label that take it as parent, and the scheme link comes last
// because its callback, restyle(), touches both fields.
GamepadColorFieldsRow::GamepadColorFieldsRow(ColorSchemeSource& schemes, GamepadImageFillCache& images,
                                             const QString& swatchAccessibleName, GamepadTextBinding hexText,
                                             GamepadTextBinding opacityText, QWidget* parent)
    : QWidget(parent)
    , m_hexText(std::move(hexText))
    , m_opacityText(std::move(opacityText))
    , m_swatch(new GamepadFillSwatch(schemes, images, 4, this))
    , m_hexOrName(new QStackedWidget(this))
    , m_hex(plainField(schemes, QStringLiteral("000000"), Qt::AlignCenter, m_hexOrName))
    , m_name(new GeistLabel(schemes, QString(), Geist::TypographyToken::label14, Geist::ColorToken::gray1000,
                            m_hexOrName))
    , m_opacity(plainField(schemes, QStringLiteral("100"), Qt::AlignRight | Qt::AlignVCenter, this))
    , m_scheme(schemes, this, [this] { restyle(); }) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 0, 0, 0);
    row->setSpacing(0);
    m_swatch->setFixedSize(28, 28);
    m_swatch->setAccessibleName(swatchAccessibleName);
    m_swatch->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_swatch);
    row->addSpacing(4);
    m_hexOrName->addWidget(m_hex);
    m_hexOrName->addWidget(m_name);
    m_hexOrName->setMinimumWidth(72);
    m_hex->setAccessibleName(QStringLiteral("Hex"));
    // The stretch gives this part all spare width. The rest takes 8 + 28 + 4 + 1 + 44 + 24 = 109,
    // so a row 300 wide leaves 191 for the hex code or name.
    row->addWidget(m_hexOrName, 1);
    row->addWidget(new FieldsDivider(schemes, this));
    m_opacity->setFixedWidth(44);
    m_opacity->setAccessibleName(QStringLiteral("Opacity"));
    row->addWidget(m_opacity);
    auto* percent = new GeistLabel(schemes, QStringLiteral("%"), Geist::TypographyToken::label14,
                                   Geist::ColorToken::gray900, this);
    percent->setFixedWidth(24);
    percent->setAlignment(Qt::AlignCenter);
    row->addWidget(percent);
    setFixedHeight(40);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // Passes the addresses of the members, not of the constructor's parameters, which have been
    // moved from and end with the constructor.
    bind(m_hex, &m_hexText);
    bind(m_opacity, &m_opacityText);
    connect(m_swatch, &QAbstractButton::clicked, this, &GamepadColorFieldsRow::swatchClicked);
    restyle();
}

void GamepadColorFieldsRow::show(const std::optional<GamepadFillStyle>& fill, const GamepadRGBAColor& color,
                                 bool popoverShown) {
    // Normalising first means the kind and name below are judged on the same fill that the swatch
    // gets.
    const GamepadFillStyle shown = fill ? fill->normalized() : GamepadFillStyle::solid(color.normalized());
    m_swatch->setFill(shown);
    const bool plainColor = shown.kind() == GamepadFillStyle::Kind::solid;
    // The cast gives both branches a common type, as a line edit and a label pointer don't convert
    // to each other.
    m_hexOrName->setCurrentWidget(plainColor ? static_cast<QWidget*>(m_hex) : m_name);
    m_name->setText(plainColor ? QString() : shown.displayName());
    // Both fields are updated even when the name covers the hex field, so the code is current when
    // a plain colour returns.
    showStored(m_hex, m_hexText);
    showStored(m_opacity, m_opacityText);
    // exchange returns the previous state, so the box is repainted just when the popover look
    // changes.
    if (std::exchange(m_popoverShown, popoverShown) != popoverShown)
        update();
}

QString GamepadColorFieldsRow::fillName() const {
    // Goes by the page on show, which show() sets, so there is no separate flag to keep in step.
    return m_hexOrName->currentWidget() == m_name ? m_name->text() : QString();
}

void GamepadColorFieldsRow::restyle() {
    const ColorScheme scheme = m_scheme.scheme();
    for (QLineEdit* edit : {m_hex, m_opacity}) {
        QPalette palette = edit->palette();
        // A clear base lets the box painted by paintEvent show through the field, including its
        // change of grey while the popover is open.
        palette.setColor(QPalette::Base, Qt::transparent);
        palette.setColor(QPalette::Text, Geist::color(Geist::ColorToken::gray1000, scheme));
        palette.setColor(QPalette::PlaceholderText, Geist::color(Geist::ColorToken::gray700, scheme));
        edit->setPalette(palette);
    }
    // The palettes cover the fields alone; the box takes its colours at paint time and needs its
    // own repaint.
    update();
}

void GamepadColorFieldsRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ColorScheme scheme = m_scheme.scheme();
    const qreal border = m_popoverShown ? 1.25 : 1;
    // Moves the path in by half the pen, 0.625 with the popover open and 0.5 otherwise, so the
    // border isn't clipped at the widget's edge.
    const QPainterPath box = GeistPainting::continuousRoundedRect(
        QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 6);
    painter.fillPath(
        box, Geist::color(m_popoverShown ? Geist::ColorToken::gray200 : Geist::ColorToken::gray100, scheme));
    painter.setPen(QPen(
        Geist::color(m_popoverShown ? Geist::ColorToken::blue700 : Geist::ColorToken::grayAlpha300, scheme),
        border));
    painter.drawPath(box);
}

}  // namespace tavelo

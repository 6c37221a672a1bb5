/*
 * Shows a stored colour value as editable text and keeps the two in step without disturbing
 * someone who is typing. Typed text goes out through the binding's setter at each edit, while
 * refresh() brings stored values in when the field is idle. When editing ends, the stored value
 * replaces the typed text, so input that could not be read disappears. The box paints its own
 * background and focus ring around a frameless line edit.
 */
#include "editor/fills/GamepadColorValueField.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>

#include "design/Geist.h"
#include "design/widgets/GeistFocusRing.h"
#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistPainting.h"

namespace tavelo {

// The scheme link is declared after the line edit and so is built after it, which matters because
// its callback restyles that line edit. The closing restyle() and refresh() give the field its
// first colours and text.
GamepadColorValueField::GamepadColorValueField(ColorSchemeSource& schemes, GamepadTextBinding text,
                                               const QString& name, const QString& placeholder,
                                               const std::optional<QString>& suffix, std::optional<int> width,
                                               QWidget* parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_edit(new QLineEdit(this))
    , m_focusRing(new GeistFocusRing(m_edit))
    , m_scheme(schemes, this, [this] { restyle(); }) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(4);
    m_edit->setFrame(false);
    // The line edit keeps 2 points of its own on each side: taken back, the text starts at the padding.
    m_edit->setTextMargins(-2, 0, -2, 0);
    m_edit->setPlaceholderText(placeholder);
    m_edit->setAccessibleName(name);
    m_edit->setFont(Geist::font(Geist::TypographyToken::label14Mono));
    row->addWidget(m_edit, 1);
    if (suffix) {
        m_suffix = new GeistLabel(schemes, *suffix, Geist::TypographyToken::label14,
                                  Geist::ColorToken::gray900, this);
        row->addWidget(m_suffix);
    }
    // The ring follows the focus of the line edit but is painted by this box, so the box must
    // repaint when the ring comes or goes.
    connect(m_focusRing, &GeistFocusRing::shownChanged, this, qOverload<>(&QWidget::update));
    setFixedHeight(40);
    if (width)
        setFixedWidth(*width);
    // textEdited is sent for the user's changes and not for setText(), so a refresh does not write
    // the value back. Either function of the binding may be empty, and calling an empty
    // std::function throws, hence the checks.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (m_text.set)
            m_text.set(typed);
    });
    // setText() also clears the line edit's modified flag, which lets refresh() update the field
    // again. If the setter wrote nothing for the typed text, this puts the last stored value back.
    connect(m_edit, &QLineEdit::editingFinished, this, [this] {
        if (m_text.get)
            m_edit->setText(m_text.get());
    });
    restyle();
    refresh();
}

void GamepadColorValueField::setHorizontalPadding(int points) {
    // Starts from the present margins so that the top and bottom ones are kept.
    QMargins margins = layout()->contentsMargins();
    margins.setLeft(points);
    margins.setRight(points);
    layout()->setContentsMargins(margins);
}

void GamepadColorValueField::refresh() {
    // The modified flag marks typed text that has not yet been replaced by the stored value; it
    // protects that text even when the line edit has no focus.
    if (m_edit->hasFocus() || m_edit->isModified() || !m_text.get)
        return;
    const QString stored = m_text.get();
    // Setting an equal text would still move the cursor and drop the selection and undo history,
    // so it is skipped.
    if (m_edit->text() != stored) {
        m_edit->setText(stored);
        // A field not being typed in shows its text from the start.
        m_edit->setCursorPosition(0);
    }
}

void GamepadColorValueField::restyle() {
    const ColorScheme scheme = m_scheme.scheme();
    QPalette palette = m_edit->palette();
    // A transparent base lets the rounded background from paintEvent() show through the line edit.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Geist::color(Geist::ColorToken::gray1000, scheme));
    palette.setColor(QPalette::PlaceholderText, Geist::color(Geist::ColorToken::gray700, scheme));
    m_edit->setPalette(palette);
    update();
}

void GamepadColorValueField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(GeistPainting::continuousRoundedRect(QRectF(rect()), 6),
                     Geist::color(Geist::ColorToken::gray100, m_scheme.scheme()));
    if (m_focusRing->isShown())
        GeistFocusRing::paint(painter, QRectF(rect()), 6, m_scheme.scheme());
}

}  // namespace tavelo

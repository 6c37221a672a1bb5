#include "editor/views/GamepadMetricTextField.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <cmath>
#include <utility>

namespace tavelo {

GamepadMetricTextField::GamepadMetricTextField(GamepadMetricBinding binding, Formatter format, Reader read,
                                               QWidget* parent)
    : QLineEdit(parent), m_binding(std::move(binding)), m_format(std::move(format)), m_read(std::move(read)) {
    setFrame(false);
    // Only the user's own edits write: the texts the field sets itself (on focus, after a commit) are
    // formatted, possibly rounded, and writing them back would change the value merely by focusing.
    connect(this, &QLineEdit::textEdited, this, &GamepadMetricTextField::writeTypedText);
    connect(this, &QLineEdit::returnPressed, this, &GamepadMetricTextField::commit);
    setText(m_format(m_binding.read()));
    showStartUnlessTyping();
}

void GamepadMetricTextField::setLook(const QFont& font, const QColor& textColor) {
    setFont(font);
    QPalette colors = palette();
    QColor placeholder = textColor;
    placeholder.setAlphaF(0.5F);
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Base, Qt::transparent);
        colors.setColor(group, QPalette::Text, textColor);
        colors.setColor(group, QPalette::PlaceholderText, placeholder);
    }
    setPalette(colors);
}

void GamepadMetricTextField::refreshFromValue() {
    if (!hasFocus())
        showStoredValue();
}

void GamepadMetricTextField::showStoredValue() {
    const QString text = m_format(m_binding.read());
    if (text != this->text())
        setText(text);
    showStartUnlessTyping();
}

void GamepadMetricTextField::showStartUnlessTyping() {
    // A line edit keeps its cursor where typing left it and scrolls to it, so a narrow field would show
    // "41.2" of "141.2". Resting fields show where the number begins.
    if (!hasFocus())
        setCursorPosition(0);
}

void GamepadMetricTextField::writeTypedText() {
    if (!m_edit)
        m_edit = TypedEdit{m_binding.beginEdit ? m_binding.beginEdit() : m_binding.write, m_binding.read()};
    if (const std::optional<double> value = m_read(text())) {
        m_edit->write(*value);
        m_edit->typed = value;
        m_edit->storedAfterTyping = m_binding.read();
    }
}

void GamepadMetricTextField::commit() {
    // Every number typed has been written as it was typed. Writing it again would change the value twice
    // where one value depends on another (a canvas side that turns the canvas), and writing an untouched
    // text would round the value merely by passing through the field. Only when something else (the phone,
    // the canvas) changed the value while the user was typing does the number in the field win once more;
    // otherwise a text that is no number takes back what its first characters wrote (the 1 of "1'234.5").
    if (const std::optional<TypedEdit> edit = std::exchange(m_edit, std::nullopt); edit && edit->typed) {
        const std::optional<double> value = m_read(text());
        if (m_binding.read() != edit->storedAfterTyping) {
            if (value)
                m_binding.write(*value);
        } else if (!value) {
            edit->write(edit->valueBefore);
        }
    }
    showStoredValue();
}

void GamepadMetricTextField::step(double amount) {
    m_edit.reset();
    const double current = m_binding.read();
    m_binding.write((std::isfinite(current) ? current : 0) + amount);
    showStoredValue();
    selectAll();
}

void GamepadMetricTextField::focusInEvent(QFocusEvent* event) {
    showStoredValue();
    QLineEdit::focusInEvent(event);
    emit focusChanged(true);
}

void GamepadMetricTextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    commit();
    setCursorPosition(0);
    emit focusChanged(false);
}

void GamepadMetricTextField::keyPressEvent(QKeyEvent* event) {
    const double amount = event->modifiers().testFlag(Qt::ShiftModifier) ? 10 : 1;
    switch (event->key()) {
        case Qt::Key_Up:
            step(amount);
            return;
        case Qt::Key_Down:
            step(-amount);
            return;
        default:
            QLineEdit::keyPressEvent(event);
    }
}

}  // namespace tavelo

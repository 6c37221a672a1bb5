#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

#include "editor/views/GamepadMetricBinding.h"

namespace tavelo {

// The text field inside both metric fields. While focused, every keystroke that leaves a number writes it
// through the binding at once and the text stays as typed; Return or leaving the field ends the edit and
// shows the stored value again. An edit that ends on a text that is no number puts back the value from
// before it. While not focused, `refreshFromValue` shows outside changes. Up and Down step the value by one
// (ten with Shift). A field not being typed in shows the start of its text, however narrow.
class GamepadMetricTextField : public QLineEdit {
    Q_OBJECT

public:
    using Formatter = std::function<QString(double)>;
    using Reader = std::function<std::optional<double>(QStringView)>;

    GamepadMetricTextField(GamepadMetricBinding binding, Formatter format, Reader read,
                           QWidget* parent = nullptr);

    // The font and text colour; the field paints no background of its own.
    void setLook(const QFont& font, const QColor& textColor);

    // Shows the stored value unless the user is typing in the field.
    void refreshFromValue();

signals:
    void focusChanged(bool focused);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showStoredValue();
    void showStartUnlessTyping();
    void writeTypedText();
    void commit();
    void step(double amount);

    GamepadMetricBinding m_binding;
    Formatter m_format;
    Reader m_read;
    // One typed edit, from its first keystroke to Return, leaving the field or a step of the arrows.
    struct TypedEdit {
        std::function<void(double)> write;  // where its numbers go
        double valueBefore = 0;
        // The last number written and the value stored right after: at its end the edit writes again only
        // when something else has changed the value since.
        std::optional<double> typed = std::nullopt;
        double storedAfterTyping = 0;
    };
    std::optional<TypedEdit> m_edit;
};

}  // namespace tavelo

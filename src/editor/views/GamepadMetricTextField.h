#pragma once

#include <QLineEdit>
#include <functional>
#include <optional>

#include "editor/views/GamepadMetricBinding.h"

namespace tavelo {

// The text field inside both metric fields. While focused, every keystroke that leaves a number writes it
// through the binding at once and the text stays as typed; Return or leaving the field shows the stored
// value again (a text that is no number gives way to it); while not focused, `refreshFromValue` shows outside
// changes. Up and Down step the value by one (ten with Shift). A field not being typed in shows the start
// of its text, however narrow.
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
    // The last number typed and the value stored right after it was written, while the field is edited:
    // a commit writes the number again only when something else has changed the value since.
    std::optional<double> m_typedValue;
    double m_storedAfterTyping = 0;
};

}  // namespace tavelo

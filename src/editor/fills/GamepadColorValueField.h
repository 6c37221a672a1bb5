#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "design/widgets/GeistSchemeLink.h"

class QLineEdit;

namespace tavelo {

class GeistFocusRing;
class GeistLabel;

// A text binding of the colour fields: `get` reads the stored value as text, `set` parses and writes a
// keystroke's text (writing nothing when it does not read as a value).
struct GamepadTextBinding {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

// The small box in which a colour value is typed: a borderless field in label14Mono, an optional unit
// after it, on a grey rounded background 40 points high. An assistive tool reads the field by `name`
// (what it holds), not by its placeholder. Every keystroke goes to the binding; while the
// field has focus a refresh leaves its text, cursor and selection alone, and leaving it (or Return) shows
// the stored value again. The box shows the kit's focus ring while the field has the keyboard's focus.
class GamepadColorValueField : public QWidget {
    Q_OBJECT

public:
    GamepadColorValueField(ColorSchemeSource& schemes, GamepadTextBinding text, const QString& name,
                           const QString& placeholder, const std::optional<QString>& suffix,
                           std::optional<int> width, QWidget* parent = nullptr);

    // Shows the stored value unless the user is typing.
    void refresh();
    QLineEdit* lineEdit() const { return m_edit; }
    // The room left and right of the content: 12 points unless a narrow field needs its text's room.
    void setHorizontalPadding(int points);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void restyle();

    GamepadTextBinding m_text;
    QLineEdit* m_edit;
    GeistFocusRing* m_focusRing;
    GeistLabel* m_suffix = nullptr;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

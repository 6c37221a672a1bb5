#pragma once

#include <QWidget>

#include "design/widgets/GeistSchemeLink.h"
#include "editor/views/GamepadMetricBinding.h"

namespace tavelo {

class GamepadMetricBox;
class GamepadMetricTextField;
class GeistLabel;

// A titled number field: the caption above an input box that holds the text and its unit. It shows and
// commits whole numbers; typed text is read after dropping blanks at the ends and grouping commas.
class GamepadMetricField : public QWidget {
    Q_OBJECT

public:
    GamepadMetricField(ColorSchemeSource& schemes, const QString& title, const QString& unit,
                       GamepadMetricBinding binding, QWidget* parent = nullptr);

    // Shows the stored value again unless the user is typing in the field.
    void refreshFromValue();

    GamepadMetricTextField* textField() const { return m_text; }
    GamepadMetricBox* box() const { return m_box; }
    QString draftText() const;

private:
    void restyle();

    GeistLabel* m_title;
    GamepadMetricBox* m_box;
    GamepadMetricTextField* m_text;
    GeistLabel* m_unit;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

#pragma once

#include <QWidget>
#include <optional>

#include "design/widgets/GeistSchemeLink.h"
#include "editor/views/GamepadMetricBinding.h"

namespace tavelo {

class GamepadMetricBox;
class GamepadMetricTextField;
class GeistLabel;

// The inspector's one-line number field: title, text and an optional unit in one rounded box, the text
// with at most `maxFractionDigits` fraction digits. Typed text may carry "px", "pt" or "°". The border
// turns blue while the field is being typed in.
class GamepadInspectorMetricField : public QWidget {
    Q_OBJECT

public:
    GamepadInspectorMetricField(ColorSchemeSource& schemes, const QString& title, std::optional<QString> unit,
                                int maxFractionDigits, GamepadMetricBinding binding,
                                std::optional<QString> accessibilityLabel = std::nullopt,
                                QWidget* parent = nullptr);

    // Shows the stored value again unless the user is typing in the field.
    void refreshFromValue();

    GamepadMetricTextField* textField() const { return m_text; }
    GamepadMetricBox* box() const { return m_box; }
    QString draftText() const;

private:
    void restyle();

    GamepadMetricBox* m_box;
    GeistLabel* m_title;
    GamepadMetricTextField* m_text;
    GeistLabel* m_unit = nullptr;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

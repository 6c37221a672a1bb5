#pragma once

#include <QWidget>
#include <optional>

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;
class GeistLabel;
class GeistSymbol;

// The inspector's fixed header: "Inspector" with the canvas zoom, what is being inspected, and a badge
// naming the selection or the setup. Refreshed in place from the editor's signals.
class GamepadInspectorHeader : public QWidget {
    Q_OBJECT

public:
    GamepadInspectorHeader(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                           QWidget* parent = nullptr);

    QString zoomText() const;
    QString scopeText() const;
    QString contextText() const;
    // "scope" for an element, "iphone" for the keypad.
    QString badgeSymbol() const { return m_badgeSymbol; }

private:
    class Badge;

    void refresh();
    void refreshZoom();

    GamepadCustomizationEditor& m_editor;
    GeistLabel* m_zoom;
    GeistLabel* m_scope;
    Badge* m_badge;
    GeistSymbol* m_badgeIcon;
    GeistLabel* m_context;
    QString m_badgeSymbol;
    std::optional<double> m_shownZoom;  // the stored zoom the zoom text was made from
};

}  // namespace tavelo

#pragma once

#include <QWidget>
#include <optional>

#include "design/ColorScheme.h"
#include "design/widgets/GeistShadowCache.h"
#include "editor/GamepadEditorColorScheme.h"
#include "model/style/GamepadEditorDeviceFrame.h"

namespace tavelo {

class GamepadCustomizationEditor;

// The badge in the canvas's top-trailing corner: the current phone and orientation, and the scheme the
// keypad is edited in. refresh() takes in the document's frame and the stored editing scheme, as the
// column has read them. Main thread.
class GamepadEditingAppearanceBadge final : public QWidget {
    Q_OBJECT

public:
    // Room around the visible badge for its shadow (blur 8, 3 down), in points.
    static constexpr int shadowRoom = 12;

    explicit GamepadEditingAppearanceBadge(GamepadCustomizationEditor& editor, QWidget* parent = nullptr);

    void refresh(const GamepadEditorDeviceFrame& frame, GamepadEditorColorScheme editing);
    const QString& frameLine() const { return m_frameLine; }
    const QString& schemeLine() const { return m_schemeLine; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    GamepadCustomizationEditor& m_editor;
    QString m_frameLine;
    QString m_frameSymbol;
    QString m_schemeLine;
    QString m_schemeSymbol;
    std::optional<ColorScheme> m_paintedScheme;  // the scheme of the last refresh
    GeistShadowCache m_shadow;
};

}  // namespace tavelo

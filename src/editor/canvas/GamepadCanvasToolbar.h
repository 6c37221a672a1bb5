#pragma once

#include <QIcon>
#include <QWidget>
#include <map>
#include <optional>

#include "design/ColorScheme.h"
#include "design/widgets/GeistShadowCache.h"
#include "designer/GamepadCanvasTool.h"
#include "model/GamepadAccentStyle.h"
#include "model/style/GamepadEditorDeviceFrame.h"

class QAction;
class QMenu;

namespace tavelo {

class GamepadCanvasCommands;
class GamepadCustomizationEditor;
class GamepadToolbarButton;

// The floating toolbar under the canvas: the Select tool, the Device frame, Layout tools, Shape tools and
// Style tools menus. Built once; refresh() brings the buttons up to date, and each menu brings its icons,
// checkmarks and enabled states up to date as it opens. Main thread.
class GamepadCanvasToolbar final : public QWidget {
    Q_OBJECT

public:
    // Room around the visible bar for its shadow (blur 18, 8 down), in points.
    static constexpr int shadowRoom = 26;

    GamepadCanvasToolbar(GamepadCustomizationEditor& editor, GamepadCanvasCommands& commands,
                         QWidget* parent = nullptr);

    // `frame` is the document's, as the column has made it.
    void refresh(const GamepadEditorDeviceFrame& frame);

    GamepadToolbarButton* selectButton() const { return m_select; }
    GamepadToolbarButton* deviceButton() const { return m_device; }
    GamepadToolbarButton* layoutButton() const { return m_layout; }
    GamepadToolbarButton* shapeButton() const { return m_shapes; }
    GamepadToolbarButton* styleButton() const { return m_style; }
    QMenu* deviceMenu() const { return m_deviceMenu; }
    QMenu* layoutMenu() const { return m_layoutMenu; }
    QMenu* shapeMenu() const { return m_shapeMenu; }
    QMenu* styleMenu() const { return m_styleMenu; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildDeviceMenu();
    void buildLayoutMenu();
    void buildShapeMenu();
    void buildStyleMenu();
    void refreshDeviceMenu();
    void refreshLayoutMenu();
    void refreshShapeMenu();
    ColorScheme scheme() const;
    QIcon symbolIcon(const QString& name) const;

    GamepadCustomizationEditor& m_editor;
    GamepadCanvasCommands& m_commands;
    GamepadToolbarButton* m_select = nullptr;
    GamepadToolbarButton* m_device = nullptr;
    GamepadToolbarButton* m_layout = nullptr;
    GamepadToolbarButton* m_shapes = nullptr;
    GamepadToolbarButton* m_style = nullptr;
    QMenu* m_deviceMenu = nullptr;
    QMenu* m_layoutMenu = nullptr;
    QMenu* m_shapeMenu = nullptr;
    QMenu* m_styleMenu = nullptr;
    QAction* m_connectedFrame = nullptr;
    QAction* m_connectedDivider = nullptr;
    std::map<QString, QAction*> m_frameActions;  // by frame id
    QAction* m_addJoystick = nullptr;
    QAction* m_addTrigger = nullptr;
    QAction* m_addTrackpad = nullptr;
    QAction* m_resetLayout = nullptr;
    std::map<GamepadCanvasTool, QAction*> m_shapeActions;
    mutable std::map<std::pair<QString, ColorScheme>, QIcon> m_icons;
    std::optional<ColorScheme> m_refreshedScheme;  // the scheme of the last refresh
    GeistShadowCache m_shadow;
};

}  // namespace tavelo

#pragma once

#include <QUuid>

class QMenu;
class QWidget;

namespace tavelo {

class ColorSchemeSource;
class GamepadCustomizationEditor;

// The menus of the setups sidebar and the compact panel.
namespace GamepadSetupMenus {

// One item per controller template, in menu order, each adding a setup made from it. The menu belongs to
// `parent`.
QMenu* makeTemplatesMenu(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes, QWidget* parent);

// The context menu of a setup's row or chip: Rename, Duplicate and Delete for one setup, or the counted
// Duplicate and Delete items when the click landed on a multi-selection of several. The caller owns it.
QMenu* makeContextMenu(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes, const QUuid& clicked,
                       QWidget* parent);

}  // namespace GamepadSetupMenus

}  // namespace tavelo

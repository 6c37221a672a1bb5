#pragma once

#include <QPointer>
#include <QWidget>

#include "design/widgets/GeistSchemeLink.h"
#include "editor/GamepadEditorFrameLayout.h"

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace tavelo {

class GamepadCompactSetupsPanel;
class GamepadCustomizationEditor;
class GamepadEditorKeyboardShortcutBridge;
class GamepadEditorResizeHandle;
class GamepadSetupsSidebar;
class GeistPanel;

// The keypad editor's frame. At 900 points and wider: the setups sidebar, a resize handle, the canvas
// column, a second handle and the inspector column side by side; narrower: one scrolling column of the
// compact setups panel, the canvas at a fixed height and the inspector panel. Both layouts are built once;
// a change of width only switches between them and moves the canvas column across, so no editor state
// is lost. The canvas and inspector slots take the views of the layout designer and the inspector.
//
// Tab walks the page in its order: the setups with their chevrons, the canvas column (its toolbar, then
// the canvas), the Layers, the inspector; a widget that takes the focus from the keyboard is scrolled into
// view, while a click scrolls nothing. A focused widget of the Layers or the inspector that goes away (its
// control deleted, the selection let go) hands the focus to the canvas rather than on along Tab, out of
// the page.
class GamepadCustomizationEditorView : public QWidget {
    Q_OBJECT

public:
    GamepadCustomizationEditorView(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes,
                                   QWidget* parent = nullptr);
    ~GamepadCustomizationEditorView() override;

    GamepadCustomizationEditor& editor() const { return m_editor; }
    bool isWideLayout() const { return m_wideLayout; }
    // The widths the two sidebars are shown at for the present width.
    GamepadEditorFrameLayout::SidebarWidths sidebarWidths() const;

    // The canvas column: the placeholder until the layout designer's column is handed in. The view takes
    // ownership and deletes the previous one. `toolbar`, inside the column, is reached by Tab before the
    // rest of it: a tool first, then what it acts on. `canvas`, inside the column, takes the focus from a
    // widget that goes away.
    QWidget* canvasColumn() const { return m_canvasColumn; }
    void setCanvasColumn(QWidget* column, QWidget* toolbar = nullptr, QWidget* canvas = nullptr);
    // The inspector of the wide layout and the inspector panel's content of the narrow one (hidden while
    // empty). The view takes ownership.
    void setInspectorColumn(QWidget* column);
    void setInspectorPanelContent(QWidget* content);
    // The Layers section: one list, shown in the setups sidebar's open row in the wide layout and in the
    // compact panel in the narrow one. The view takes ownership and deletes the previous one.
    QWidget* layersSection() const { return m_layersSection; }
    void setLayersSection(QWidget* section);

    GamepadSetupsSidebar* setupsSidebar() const { return m_sidebar; }
    GamepadCompactSetupsPanel* compactPanel() const { return m_compact; }
    GamepadEditorResizeHandle* setupsResizeHandle() const { return m_setupsHandle; }
    GamepadEditorResizeHandle* inspectorResizeHandle() const { return m_inspectorHandle; }
    QWidget* inspectorSidebar() const { return m_inspectorSidebar; }
    QScrollArea* narrowScroll() const { return m_narrow; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void orderTabStops();
    // Gives the canvas the focus that `focus`, a widget being hidden, holds inside the Layers or the
    // inspector; false when it is elsewhere or the canvas cannot take it.
    bool keepFocusInEditor(QWidget* focus);
    void chooseLayout();
    void applySidebarWidths();
    void resizeSetupsSidebar(double translation);
    void resizeInspectorSidebar(double translation);
    void placeCanvasColumn();
    void placeLayersSection();

    GamepadCustomizationEditor& m_editor;
    ColorSchemeSource& m_schemes;
    QStackedLayout* m_stack;
    QWidget* m_wide;
    GamepadSetupsSidebar* m_sidebar;
    GamepadEditorResizeHandle* m_setupsHandle;
    QVBoxLayout* m_wideCanvasSlot;
    GamepadEditorResizeHandle* m_inspectorHandle;
    QWidget* m_inspectorSidebar;
    QVBoxLayout* m_inspectorSlot;
    QScrollArea* m_narrow;
    GamepadCompactSetupsPanel* m_compact;
    QWidget* m_narrowCanvasHost;
    QVBoxLayout* m_narrowCanvasSlot;
    GeistPanel* m_inspectorPanel;
    QPointer<QWidget> m_canvasColumn;
    QPointer<QWidget> m_canvasToolbar;
    QPointer<QWidget> m_canvas;
    QPointer<QWidget> m_inspectorColumn;
    QPointer<QWidget> m_inspectorPanelContent;
    QPointer<QWidget> m_layersSection;
    GamepadEditorKeyboardShortcutBridge* m_keyboard;
    bool m_wideLayout = true;
    GeistSchemeLink m_scheme;
};

}  // namespace tavelo

#pragma once

#include <QPoint>
#include <QUuid>
#include <QWidget>
#include <optional>

#include "design/Geist.h"
#include "design/widgets/GeistSchemeLink.h"
#include "profiles/GamepadConfigurationProfile.h"

class QMimeData;
class QPainter;

namespace tavelo {

class GamepadCustomizationEditor;
class GeistFocusRing;

// What a setup's row in the sidebar and its chip in the compact panel share: the setup it stands for,
// its selected and multi-selected state, its context menu, the drag that starts on it and the drop that
// lands on it (in front of its setup). A plain click (no drag) is handed to `clicked`. Tab reaches it, and
// Return or Space chooses it as a click on its name does. Its parts pass the mouse through to it, so it
// shows their help texts itself.
class GamepadSetupTile : public QWidget {
    Q_OBJECT

public:
    GamepadSetupTile(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes, const QUuid& profileID,
                     QWidget* parent = nullptr);

    const QUuid& profileID() const { return m_profileID; }
    bool isSelectedSetup() const { return m_selected; }
    bool isMultiSelected() const { return m_multiSelected; }
    // The keyboard focus came by key (Tab or an arrow), so the tile shows a focus ring.
    bool showsFocusRing() const;
    // The border colour of a row or chip: the edited setup's, else the multi-selection's, else the plain one.
    static Geist::ColorToken borderColor(bool selected, bool multiSelected);

    // Reads the setup and its flags from the editor again; a tile whose setup and flags are as it shows
    // them changes nothing (the list refreshes every tile at each change of the setups).
    virtual void refresh(const GamepadConfigurationProfile& profile);

    // Whether a drag that carries `data` may be dropped here (a setup drag of this process while the
    // editor has setups being dragged).
    bool acceptsDrop(const QMimeData* data) const;

    // Chooses the setup as a click on its name does (Return, Space, an assistive tool's press).
    void choose() { clicked(choicePoint(), Qt::NoModifier); }

signals:
    // A drag of this tile's setup is about to start (the editor's selection may change with it), and has
    // started: the editor holds the dragged setups and the platform's drag begins.
    void dragAboutToStart();
    void dragStarted();

protected:
    GamepadCustomizationEditor& editor() const { return m_editor; }
    ColorSchemeSource& schemes() const { return m_schemes; }
    ColorScheme scheme() const { return m_scheme.scheme(); }
    // A press and release without a drag at `position`, with the modifiers held at the release.
    virtual void clicked(const QPoint& position, Qt::KeyboardModifiers modifiers) = 0;
    // Where a click chooses the setup; Return and Space click there.
    virtual QPoint choicePoint() const { return rect().center(); }
    // Whether the setup's name or badges, or the tile's flags, differ from what the tile last showed;
    // notes them as shown.
    bool showsChange(const GamepadConfigurationProfile& profile);
    // Draws the focus ring over `shape` while it shows.
    void paintFocusRing(QPainter& painter, const QRectF& shape, qreal cornerRadius) const;
    // The scheme changed.
    virtual void restyle() { update(); }

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    GamepadCustomizationEditor& m_editor;
    ColorSchemeSource& m_schemes;
    QUuid m_profileID;
    bool m_selected = false;
    bool m_multiSelected = false;
    GeistFocusRing* m_focusRing;
    std::optional<QPoint> m_pressPosition;
    GeistSchemeLink m_scheme;
    struct Shown {
        QString name;
        bool selected = false;
        bool multiSelected = false;
        bool expanded = false;
        bool isDefault = false;
        bool attached = false;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    std::optional<Shown> m_shown;
};

}  // namespace tavelo

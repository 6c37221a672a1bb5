/*
 * Builds two menus that act on the editor's setups: one adds a setup from a controller template,
 * the other offers actions for a clicked setup. The template menu can be kept and reopened, as its
 * entries are fixed and its icons are redrawn at each opening. The context menu is a snapshot: its
 * titles, ids and enabled states are settled while it is built, so a new click needs a new menu.
 */
#include "editor/views/GamepadSetupMenus.h"

#include <QMenu>
#include <QPixmap>
#include <algorithm>

#include "design/ColorSchemeSource.h"
#include "design/Geist.h"
#include "editor/GamepadCustomizationEditor.h"
#include "model/render/GamepadSymbolRenderer.h"
#include "protocol/coding/EnumCoding.h"

namespace tavelo::GamepadSetupMenus {

namespace {

// Menus are drawn by the desktop style, which does not tint icons: the symbol comes in the text colour.
QIcon menuIcon(const QString& name, ColorSchemeSource& schemes) {
    // The colour is baked into the image, so an icon made before a scheme change keeps the old ink
    // until it is made again.
    const QColor ink = Geist::color(Geist::ColorToken::gray1000, schemes.colorScheme());
    return QIcon(QPixmap::fromImage(GamepadSymbolRenderer::image(name, 64, ink)));
}

QString templateSymbol(GamepadControllerTemplate controllerTemplate) {
    // There is no `default`, so compilers that check enum switches can point out a template
    // without a symbol. The return after the switch serves a value that matches no case.
    switch (controllerTemplate) {
        case GamepadControllerTemplate::nes:
        case GamepadControllerTemplate::snes:
        case GamepadControllerTemplate::dreamcast:
        case GamepadControllerTemplate::psp:
            return QStringLiteral("gamecontroller");
        case GamepadControllerTemplate::nintendo64:
        case GamepadControllerTemplate::xbox:
            return QStringLiteral("circle.grid.cross");
        case GamepadControllerTemplate::gameCube:
        case GamepadControllerTemplate::playStation:
            return QStringLiteral("gamecontroller.fill");
        case GamepadControllerTemplate::gameBoy:
        case GamepadControllerTemplate::gameBoyAdvance:
            return QStringLiteral("rectangle.roundedtop");
        case GamepadControllerTemplate::genesisSixButton:
        case GamepadControllerTemplate::saturn:
            return QStringLiteral("dpad");
        case GamepadControllerTemplate::arcadeStick:
            return QStringLiteral("circle.grid.3x3.fill");
    }
    return QStringLiteral("gamecontroller");
}

}  // namespace

QMenu* makeTemplatesMenu(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes, QWidget* parent) {
    auto* menu = new QMenu(parent);
    // A `QMenu` shows no tooltips by default; without this the details set below would not appear.
    menu->setToolTipsVisible(true);
    menu->setAccessibleName(QStringLiteral("Keypad templates"));
    for (const GamepadControllerTemplate controllerTemplate : allCases<GamepadControllerTemplate>()) {
        QAction* item = menu->addAction(templateTitle(controllerTemplate));
        item->setToolTip(templateDetail(controllerTemplate));
        // Ties the entry to its template, so the handler for opening the menu can find the symbol
        // from the action alone.
        item->setData(rawValue(controllerTemplate));
        // The template is captured by value because the loop variable ends with its pass, long
        // before a click.
        QObject::connect(item, &QAction::triggered, &editor, [&editor, controllerTemplate] {
            editor.setups().addProfileFromTemplate(controllerTemplate);
        });
    }
    // Icons follow the scheme the menu opens in.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, &schemes] {
        // `schemes` is held by reference and has to live as long as the menu can open. An action
        // whose data is no template's raw value is passed over.
        for (QAction* item : menu->actions()) {
            if (const auto controllerTemplate =
                    enumFromRawValue<GamepadControllerTemplate>(item->data().toString()))
                item->setIcon(menuIcon(templateSymbol(*controllerTemplate), schemes));
        }
    });
    return menu;
}

QMenu* makeContextMenu(GamepadCustomizationEditor& editor, ColorSchemeSource& schemes, const QUuid& clicked,
                       QWidget* parent) {
    auto* menu = new QMenu(parent);
    const auto& profiles = editor.setups().profiles();
    const auto found =
        std::find_if(profiles.begin(), profiles.end(),
                     [&clicked](const GamepadConfigurationProfile& p) { return p.id == clicked; });
    // An unknown id gives an empty menu, not null, so the caller always gets an object to own or
    // show.
    if (found == profiles.end())
        return menu;
    // Copied because the rename handler runs after this function has returned, when the list
    // `found` points into may have changed.
    const GamepadConfigurationProfile profile = *found;
    // The editor decides which setups a click on this one covers. The handlers keep copies of this
    // set, so they act on the setups counted in the titles even if the selection changes while the
    // menu is open.
    const GamepadEditorSetups::ProfileIDSet ids = editor.setups().contextMenuProfileIDs(profile);
    const qsizetype count = qsizetype(ids.size());
    // Renaming is offered for a single setup only; with several the entry is left out rather than
    // disabled.
    if (count == 1) {
        QAction* rename =
            menu->addAction(menuIcon(QStringLiteral("pencil"), schemes), QStringLiteral("Rename"));
        QObject::connect(rename, &QAction::triggered, &editor,
                         [&editor, profile] { editor.setups().beginRenamingProfile(profile); });
    }
    // With three ids the entries read "Duplicate 3 Setups" and "Delete 3 Setups"; with one they
    // carry no number.
    QAction* duplicate = menu->addAction(
        menuIcon(QStringLiteral("doc.on.doc"), schemes),
        count == 1 ? QStringLiteral("Duplicate") : QStringLiteral("Duplicate %1 Setups").arg(count));
    QObject::connect(duplicate, &QAction::triggered, &editor,
                     [&editor, ids] { editor.setups().duplicateProfiles(ids); });
    menu->addSeparator();
    QAction* remove = menu->addAction(
        menuIcon(QStringLiteral("trash"), schemes),
        count == 1 ? QStringLiteral("Delete") : QStringLiteral("Delete %1 Setups").arg(count));
    // Asked for the same ids the handler will delete, but only once, while the menu is built.
    remove->setEnabled(editor.setups().canDeleteProfiles(ids));
    QObject::connect(remove, &QAction::triggered, &editor,
                     [&editor, ids] { editor.setups().deleteProfiles(ids); });
    return menu;
}

}  // namespace tavelo::GamepadSetupMenus

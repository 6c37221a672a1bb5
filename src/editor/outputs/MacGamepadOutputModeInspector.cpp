/*
 * Shows the server's active output mode as a row of segments with a help text below, and changes
 * it on a click. A click becomes a mode, is applied inside `performSnapshotGuardedEdit` and is
 * then read back by `refresh`. Three server signals lead to the same `refresh`, so changes made
 * elsewhere show up as well.
 */
#include "editor/outputs/MacGamepadOutputModeInspector.h"

#include <QVBoxLayout>

#include "design/widgets/GeistLabel.h"
#include "design/widgets/GeistSegmentedControl.h"
#include "editor/GamepadOutputEditorTexts.h"
#include "editor/MacEditorUndoSteps.h"
#include "editor/outputs/GamepadOutputEditorParts.h"
#include "server/MacControllerServer.h"

namespace tavelo {

namespace {

// Segment n is case n of the enum; the click handler relies on this order to turn an index into a
// mode.
QStringList modeTitles() {
    QStringList titles;
    for (const auto& entry : EnumTraits<GamepadProfileOutputMode>::cases)
        titles.append(displayName(entry.value));
    return titles;
}

}  // namespace

MacGamepadOutputModeInspector::MacGamepadOutputModeInspector(MacControllerServer& server,
                                                             GamepadEditorUndoStack* undoStack,
                                                             ColorSchemeSource& schemes, QWidget* parent)
    : QWidget(parent)
    , m_server(server)
    , m_undoStack(undoStack)
    , m_modes(new GeistSegmentedControl(schemes, modeTitles()))
    , m_help(makeOutputHelpText(schemes, QString())) {
    m_modes->setAccessibleName(QStringLiteral("Output"));
    QVBoxLayout* layout = makeOutputStack(this, 8);
    layout->addWidget(m_modes);
    layout->addWidget(m_help);
    connect(m_modes, &GeistSegmentedControl::activated, this, [this](int index) {
        const GamepadProfileOutputMode mode =
            EnumTraits<GamepadProfileOutputMode>::cases.at(std::size_t(index)).value;
        performSnapshotGuardedEdit(m_server, m_undoStack, QStringLiteral("Change Output Mode"), this,
                                   [&] { m_server.setOutputMode(mode); });
        // Settles the segments on the server's mode even if the edit led to no signal.
        refresh();
    });
    // The list compiles only while the signals share one signature. Having `this` as receiver ends
    // the connections with the widget.
    for (auto signal :
         {&MacControllerServer::gamepadProfilesChanged, &MacControllerServer::activeGamepadProfileIDChanged,
          &MacControllerServer::outputBindingsChanged})
        connect(&server, signal, this, &MacGamepadOutputModeInspector::refresh);
    // The help label was made empty; this first call gives it its text.
    refresh();
}

void MacGamepadOutputModeInspector::refresh() {
    const GamepadProfileOutputMode mode = m_server.activeOutputMode();
    m_modes->setCurrentIndex(int(mode));
    m_help->setText(outputModeHelpText(mode));
}

}  // namespace tavelo

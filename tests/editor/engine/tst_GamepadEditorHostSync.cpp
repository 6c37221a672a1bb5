#include <QTest>

#include "EnginePartsFixture.h"
#include "editor/GamepadEditorDesignerPort.h"

using namespace tavelo;
using namespace tavelo::test;

// Host synchronisation driven alone over a memory host that reports nothing by itself: the test reports
// what the host did.
class tst_GamepadEditorHostSync : public QObject {
    Q_OBJECT

private slots:
    // A document from outside (the phone, another window) that names a frame of the other orientation:
    // the edited orientation and the canvas follow that frame by the time the views hear of the document
    // (the setups views refresh once, after it), and the same frame named again resizes nothing.
    void aDocumentFromOutsideBringsItsFrame() {
        MemoryEditorHost host;
        const std::vector<GamepadConfigurationProfile> profiles = setupsShownBy(host, {"A"});
        EngineParts parts(host, profiles);
        QCOMPARE(parts.setups->selectedProfileOrientation(), GamepadEditorDeviceOrientation::landscape);
        GamepadEditorDeviceFrame portrait = GamepadEditorDeviceFrame::defaultFrame();
        portrait.orientation = GamepadEditorDeviceOrientation::portrait;

        GamepadCustomization outside = host.document;
        outside.deviceCanvas.frameID = portrait.id();
        host.document = outside.normalized();
        parts.hostSync->hostCustomizationDidChange();

        QCOMPARE(parts.setups->selectedProfileOrientation(), GamepadEditorDeviceOrientation::portrait);
        QCOMPARE(parts.canvasSize, portrait.canvasSize());
        QCOMPARE(parts.log, (QStringList{QStringLiteral("document"), QStringLiteral("setups")}));

        parts.canvasSize = QSizeF(1, 1);
        parts.log.clear();
        host.document = withCenter(host.document, GameButton::jump, 0.3, 0.3).normalized();
        parts.hostSync->hostCustomizationDidChange();
        QCOMPARE(parts.canvasSize, QSizeF(1, 1));
        QCOMPARE(parts.log, QStringList{QStringLiteral("document")});
    }

    // What the host publishes while an operation runs waits for its end: a publish that makes another
    // setup the edited one arrives in the middle of a write, and is taken in after it, the control
    // selection then cleared as for any change of the edited setup.
    void publishedSetupsWaitForTheRunningOperation() {
        MemoryEditorHost host;
        const std::vector<GamepadConfigurationProfile> profiles = setupsShownBy(host, {"A", "B"});
        EngineParts parts(host, profiles);
        const GamepadControlIdentity jump = builtin(GameButton::jump);
        {
            GamepadEditorOperationGate::Scope operation(parts.gate);
            parts.selection.set({jump, {jump}, true});
            parts.hostSync->setExternalSetups({profiles, profiles.back().id, profiles.front().id});
            QCOMPARE(parts.setups->selectedProfileID(), profiles.front().id);
            QVERIFY(parts.selection.selection().isActive);
        }
        QCOMPARE(parts.setups->selectedProfileID(), profiles.back().id);
        QVERIFY(!parts.selection.selection().isActive);
        QVERIFY(parts.selection.selection().members.empty());
    }
};

QTEST_GUILESS_MAIN(tst_GamepadEditorHostSync)
#include "tst_GamepadEditorHostSync.moc"

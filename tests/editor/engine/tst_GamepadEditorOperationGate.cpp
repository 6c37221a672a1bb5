#include <QStringList>
#include <QTest>

#include "editor/GamepadEditorOperationGate.h"

using namespace tavelo;

// The gate alone, its handlers writing down what ran and whether an operation was running then.
class tst_GamepadEditorOperationGate : public QObject {
    Q_OBJECT

    QStringList m_log;
    std::function<void()> m_onDocument;
    std::function<void()> m_onRefresh;

    GamepadEditorOperationGate makeGate() {
        return GamepadEditorOperationGate({
            .hostCustomizationChanged =
                [this] {
                    m_log << QStringLiteral("document");
                    if (m_onDocument)
                        m_onDocument();
                },
            .hostSetupsPublished = [this] { m_log << QStringLiteral("setups"); },
            .setupsChanged =
                [this] {
                    m_log << QStringLiteral("refresh");
                    if (m_onRefresh)
                        m_onRefresh();
                },
        });
    }

private slots:
    void init() {
        m_log.clear();
        m_onDocument = nullptr;
        m_onRefresh = nullptr;
    }

    // Reports made inside nested operations wait for the outermost one, then run document first, setups
    // next, and the setups views refresh once however many changes the operation made.
    void reportsWaitForTheOutermostOperation() {
        GamepadEditorOperationGate gate = makeGate();
        {
            GamepadEditorOperationGate::Scope outer(gate);
            {
                GamepadEditorOperationGate::Scope inner(gate);
                gate.reportHostSetups();
                gate.setupsDidChange();
                gate.reportHostCustomizationChange();
            }
            QVERIFY2(m_log.isEmpty(), "an inner operation's end let the reports through");
            gate.setupsDidChange();
        }
        QCOMPARE(m_log, (QStringList{QStringLiteral("document"), QStringLiteral("setups"),
                                     QStringLiteral("refresh")}));
        QVERIFY(!gate.isOperationRunning());
    }

    // Outside any operation a report runs at once, and what its handler changes is not lost: a setups
    // change made while taking in the document refreshes the views after it, outside the operation.
    void handlersMayChangeMoreWhileDraining() {
        GamepadEditorOperationGate gate = makeGate();
        bool runningDuringRefresh = true;
        m_onDocument = [&] {
            GamepadEditorOperationGate::Scope scope(gate);
            gate.setupsDidChange();
            QVERIFY(gate.isOperationRunning());
        };
        m_onRefresh = [&] { runningDuringRefresh = gate.isOperationRunning(); };
        gate.reportHostCustomizationChange();
        QCOMPARE(m_log, (QStringList{QStringLiteral("document"), QStringLiteral("refresh")}));
        QVERIFY2(!runningDuringRefresh, "the views refreshed inside an operation");
    }

    // A view that reacts to the refresh by calling back into the editor starts an operation of its own,
    // and a report it causes is taken in before the call returns.
    void aRefreshThatReportsAgainIsTakenIn() {
        GamepadEditorOperationGate gate = makeGate();
        int refreshes = 0;
        m_onRefresh = [&] {
            if (++refreshes > 1)
                return;
            GamepadEditorOperationGate::Scope scope(gate);
            gate.reportHostSetups();
        };
        {
            GamepadEditorOperationGate::Scope scope(gate);
            gate.setupsDidChange();
        }
        QCOMPARE(m_log, (QStringList{QStringLiteral("refresh"), QStringLiteral("setups")}));
    }

    // Each pass over what was held back is announced before it runs and after it ends, a pass that a
    // refresh sets off inside it included; an operation that reported nothing makes no pass.
    void passesAreAnnouncedAroundWhatTheyRun() {
        std::function<void()> onRefresh;
        GamepadEditorOperationGate gate({
            .hostCustomizationChanged = [this] { m_log << QStringLiteral("document"); },
            .hostSetupsPublished = [this] { m_log << QStringLiteral("setups"); },
            .setupsChanged =
                [&] {
                    m_log << QStringLiteral("refresh");
                    if (onRefresh)
                        onRefresh();
                },
            .passBegins = [this] { m_log << QStringLiteral("begins"); },
            .passEnded = [this] { m_log << QStringLiteral("ended"); },
        });
        onRefresh = [&] {
            onRefresh = nullptr;
            GamepadEditorOperationGate::Scope scope(gate);
            gate.reportHostSetups();
        };
        {
            GamepadEditorOperationGate::Scope scope(gate);
            gate.reportHostCustomizationChange();
            gate.setupsDidChange();
        }
        { GamepadEditorOperationGate::Scope scope(gate); }
        QCOMPARE(m_log,
                 (QStringList{QStringLiteral("begins"), QStringLiteral("document"), QStringLiteral("refresh"),
                              QStringLiteral("begins"), QStringLiteral("setups"), QStringLiteral("ended"),
                              QStringLiteral("ended")}));
    }
};

QTEST_GUILESS_MAIN(tst_GamepadEditorOperationGate)
#include "tst_GamepadEditorOperationGate.moc"

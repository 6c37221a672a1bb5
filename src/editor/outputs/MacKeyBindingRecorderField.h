#pragma once

#include <QAbstractButton>
#include <QTimer>

#include "design/widgets/GeistSchemeLink.h"
#include "editor/MacKeyBindingRecorder.h"
#include "protocol/coding/Clock.h"

class QKeyEvent;

namespace tavelo {

class GamepadEditorUndoStack;
class GeistFocusRing;
class GeistLabel;
class GeistSymbol;
class MacControllerServer;

// One button's keyboard shortcut on this computer, recorded from the keyboard. A click starts recording:
// from then on every key press and modifier change of the application is the recorder's (menu shortcuts,
// Escape, Return and Tab included) until the shortcut is stored, 0.85 s after the last key press or
// 0.15 s after a modifier pressed and released alone, or until another click stores what was typed.
// Storing is one "Record Shortcut" step of the server's state on the shared history.
class MacKeyBindingRecorderField : public QAbstractButton {
    Q_OBJECT

public:
    // `undoStack` may be null (no steps); `clock` times the commit (its monotonic time).
    MacKeyBindingRecorderField(MacControllerServer& server, GamepadEditorUndoStack* undoStack,
                               const Clock& clock, ColorSchemeSource& schemes, GameButton button,
                               QWidget* parent = nullptr);
    ~MacKeyBindingRecorderField() override;

    GameButton button() const { return m_button; }
    // Another button's shortcut; a recording under way is stored for the old button first.
    void setButton(GameButton button);

    bool isRecording() const { return m_recorder.isRecording(); }
    QString displayText() const;
    bool showsPlaceholder() const { return m_recorder.showsPlaceholder(); }
    // Stores what was typed (if anything) and ends recording.
    void commitRecording();
    // Ends recording without storing anything.
    void stopRecording();
    // What the commit timer runs: stores the recording once its moment has come on the clock, else waits
    // on for the rest.
    void commitIfDue();
    const QTimer& commitTimer() const { return m_commitTimer; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void toggleRecording();
    void handleKey(const QKeyEvent& event, bool pressed);
    void schedule(std::optional<std::chrono::milliseconds> delay);
    void refresh();

    MacControllerServer& m_server;
    GamepadEditorUndoStack* m_undoStack;
    const Clock& m_clock;
    GameButton m_button;
    MacKeyBindingRecorder m_recorder;
    QTimer m_commitTimer;
    bool m_filterInstalled = false;
    GeistLabel* m_text;
    GeistSymbol* m_symbol;
    GeistSchemeLink m_scheme;
    GeistFocusRing* m_focusRing;
};

}  // namespace tavelo

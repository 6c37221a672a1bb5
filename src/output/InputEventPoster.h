#pragma once

#include <QString>
#include <span>

#include "protocol/ControllerPointerButton.h"

namespace tavelo {

// One press or release of a Linux input key code (KEY_* from linux/input-event-codes.h).
struct KeyAction {
    quint16 code = 0;
    bool down = false;

    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// Where keyboard and pointer events go: a uinput device pair, an X display through XTest, or a recorder in
// tests. The injectors above it own every decision (trust, reference counts, thresholds); a back-end only
// turns calls into device events. Called from one thread at a time (the server's network queue).
class InputEventPoster {
public:
    virtual ~InputEventPoster() = default;

    // "uinput", "XTest", "recording": for logs and the status screens.
    virtual QString name() const = 0;
    // Whether events can reach the desktop now; the injectors post nothing while this is false.
    virtual bool isAvailable() const = 0;
    // Whether posted events reach every application of the session. False for XTest in a Wayland session,
    // where only the older X11 applications receive them: posting still works there, but it is not input
    // access.
    virtual bool reachesEveryApplication() const { return true; }

    // Presses and releases in the given order, then one synchronisation report. Key codes the back-end did
    // not declare are dropped.
    virtual void postKeyActions(std::span<const KeyAction> actions) = 0;
    // Relative motion in pixels, right and down positive. Fractions are carried to the next move. Callers
    // pass finite values only.
    virtual void moveBy(double dx, double dy) = 0;
    virtual void postButton(ControllerPointerButton button, bool down) = 0;
    // High-resolution wheel units, 120 for one notch. Vertical positive scrolls up (away from the user),
    // horizontal positive scrolls right. Whole notches are emitted as the units accumulate.
    virtual void scroll(qint32 verticalHiRes, qint32 horizontalHiRes) = 0;
};

}  // namespace tavelo

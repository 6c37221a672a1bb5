/*
 * Tries the uinput devices first and turns to XTest only when they fail. A fallback choice carries
 * a note built from the display name and a fresh look at the uinput node, while a double failure
 * joins the error texts of both attempts. Nothing is remembered between calls, so each call tries
 * everything anew.
 */
#include "output/linux/InputEventPosterSelection.h"

#include <unistd.h>

#include <QFileInfo>

#include "output/linux/DesktopSessionKind.h"
#include "output/linux/UinputEventPoster.h"
#include "output/linux/XTestEventPoster.h"

namespace tavelo {

namespace {

// Why the uinput devices could not be made, in a few words.
QString uinputReason(const QString& path) {
    // Existence is checked before access because access() also fails for a missing node, which
    // would then be reported as a permission problem.
    if (!QFileInfo::exists(path))
        return QStringLiteral("no ") + path;
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return QStringLiteral("no access to ") + path;
    return QStringLiteral("could not set up ") + path;
}

}  // namespace

Result<std::shared_ptr<InputEventPoster>> selectUinputEventPoster(const InputEventPosterSources& sources) {
    auto uinput = UinputEventPoster::create(QFile::encodeName(sources.uinputPath).constData());
    if (!uinput)
        return Failure{uinput.error()};
    return std::shared_ptr<InputEventPoster>(std::move(uinput).value());
}

Result<InputEventPosterChoice> selectInputEventPoster(const InputEventPosterSources& sources) {
    auto uinput = selectUinputEventPoster(sources);
    // The empty note tells the caller that no fallback is in use.
    if (uinput)
        return InputEventPosterChoice{std::move(uinput).value(), {}};
    const QString display = sources.environment.value(QStringLiteral("DISPLAY"));
    const bool reachesEveryApplication =
        xtestReachesEveryApplication(desktopSessionKind(sources.environment));
    // An unset or empty DISPLAY becomes a failure here, so both ways of missing XTest end in the
    // same error path below.
    auto xtest = display.isEmpty() ? Result<std::unique_ptr<XTestEventPoster>>(
                                         fail(QStringLiteral("No X display (DISPLAY is not set).")))
                                   : XTestEventPoster::create(display, reachesEveryApplication);
    if (xtest) {
        const QString note =
            reachesEveryApplication
                ? QStringLiteral("Keys and pointer go through XTest on %1 (%2)")
                : QStringLiteral(
                      "Keys and pointer go through XTest on %1, so they reach only older X11 applications "
                      "until the udev rule is installed (%2)");
        return InputEventPosterChoice{std::shared_ptr<InputEventPoster>(std::move(xtest).value()),
                                      note.arg(display, uinputReason(sources.uinputPath))};
    }
    // The two-argument arg() fills both places in one pass, so a percent sign inside the first
    // error is not taken for a placeholder.
    return fail(QStringLiteral("Keyboard and pointer output is unavailable. %1 %2")
                    .arg(uinput.error(), xtest.error()));
}

}  // namespace tavelo

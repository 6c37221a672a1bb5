#include "output/linux/InputEventPosterSelection.h"

#include <unistd.h>

#include <QFileInfo>

#include "output/linux/UinputEventPoster.h"
#include "output/linux/XTestEventPoster.h"

namespace tavelo {

namespace {

constexpr const char* kUinputPath = UinputDevice::defaultPath;

// Why the uinput devices could not be made, in a few words.
QString uinputReason() {
    const QString path = QString::fromLatin1(kUinputPath);
    if (!QFileInfo::exists(path))
        return QStringLiteral("no ") + path;
    if (::access(kUinputPath, W_OK) != 0)
        return QStringLiteral("no access to ") + path;
    return QStringLiteral("could not set up ") + path;
}

}  // namespace

Result<InputEventPosterChoice> selectInputEventPoster() {
    auto uinput = UinputEventPoster::create(kUinputPath);
    if (uinput)
        return InputEventPosterChoice{std::shared_ptr<InputEventPoster>(std::move(uinput).value()), {}};
    auto xtest = XTestEventPoster::create();
    if (xtest) {
        return InputEventPosterChoice{std::shared_ptr<InputEventPoster>(std::move(xtest).value()),
                                      QStringLiteral("Keys and pointer go through XTest on %1 (%2)")
                                          .arg(qEnvironmentVariable("DISPLAY"), uinputReason())};
    }
    return fail(QStringLiteral("Keyboard and pointer output is unavailable. %1 %2")
                    .arg(uinput.error(), xtest.error()));
}

}  // namespace tavelo

#include "output/linux/InputEventPosterSelection.h"

#include <QLoggingCategory>

#include "output/linux/UinputEventPoster.h"
#include "output/linux/XTestEventPoster.h"

namespace tavelo {

namespace {
Q_LOGGING_CATEGORY(lcSelection, "tavelo.output")
}

Result<std::shared_ptr<InputEventPoster>> selectInputEventPoster() {
    auto uinput = UinputEventPoster::create();
    if (uinput)
        return std::shared_ptr<InputEventPoster>(std::move(uinput).value());
    auto xtest = XTestEventPoster::create();
    if (xtest) {
        qCInfo(lcSelection) << "Keyboard and pointer output through XTest:" << uinput.error();
        return std::shared_ptr<InputEventPoster>(std::move(xtest).value());
    }
    return fail(QStringLiteral("Keyboard and pointer output is unavailable. %1 %2")
                    .arg(uinput.error(), xtest.error()));
}

}  // namespace tavelo

#pragma once

#include <QByteArray>
#include <QString>

#include "protocol/coding/Result.h"

namespace tavelo {

// Reads an image file the user chose for an image fill. Only a regular file is read, and its size is
// checked before any byte is: a FIFO or a device would block the window or never end, and a huge file
// would be read whole only to be refused. The failure message is the text the Image tab shows.
class GamepadFillImageFile {
public:
    static inline const QString tooLargeMessage = QStringLiteral("Choose an image under 2.5 MB.");

    // The file's bytes, at most `maximumBytes` of them (a larger file is refused).
    static Result<QByteArray> read(const QString& path, qint64 maximumBytes);
};

}  // namespace tavelo

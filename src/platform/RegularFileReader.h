#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tavelo {

// Reads a whole file safely: only a regular file is opened and read (a FIFO or a device would block
// or never end), it is opened without blocking and checked after opening (not by name), and a file over
// the limit is refused from its size before any byte is read, or as soon as it grows past the limit.
class RegularFileReader {
public:
    enum class Problem : quint8 { cannotOpen, notRegularFile, tooLarge, cannotRead };

    struct Outcome {
        QByteArray data;                 // the whole file when there is no problem
        std::optional<Problem> problem;  // none on success
        int error = 0;                   // errno of cannotOpen and cannotRead
        QString errorText() const;       // the system's text for `error`
    };

    static Outcome read(const QString& path, qint64 maximumBytes);
};

}  // namespace tavelo

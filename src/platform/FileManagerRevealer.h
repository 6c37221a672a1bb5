#pragma once

#include <QString>

#include "protocol/coding/Result.h"

namespace tavelo {

// Shows a file selected in the desktop's file manager.
class FileManagerRevealer {
public:
    virtual ~FileManagerRevealer();

    // Asks the file manager to open the file's folder with the file selected, and returns without waiting
    // for it. Fails when no file manager answers the request.
    virtual Result<void> reveal(const QString& absolutePath) = 0;
};

}  // namespace tavelo

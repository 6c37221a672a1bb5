#pragma once

#include <QString>

#include "protocol/coding/Result.h"

namespace tavelo {

// The modules the helper loads once its window shows: parts whose libraries the first frame does not
// need. They lie beside the helper and are never unloaded, since what they make runs their code.
namespace HelperModule {

// The running helper's folder, where its modules lie.
QString helperFolder();

// The module `fileName` in `folder`.
QString inFolder(const QString& folder, const char* fileName);

// Loads the module at `path` and finds `entryName` in it; `what` names the module in the reason when
// that fails ("the network module").
Result<void*> entry(const QString& path, const char* entryName, const QString& what);

}  // namespace HelperModule

}  // namespace tavelo

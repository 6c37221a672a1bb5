/*
 * Defines the interface's destructor out of line, which gives its vtable a single home.
 */
#include "platform/ApplicationWorkspace.h"

namespace tavelo {

ApplicationWorkspace::~ApplicationWorkspace() = default;

}  // namespace tavelo

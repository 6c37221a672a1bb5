#pragma once

#include <QtGlobal>

namespace tavelo {

// Has the kernel give a large new buffer its memory in one call before it is filled, rather than a page at
// a time as each is first written, a fault apiece (costly in a virtual machine). Small buffers, kernels
// without the call and failures are left to fault as usual: only the time differs.
void prepareForWriting(char* data, qsizetype size);

}  // namespace tavelo

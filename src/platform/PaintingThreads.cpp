/*
 * Caps Qt's global thread pool; taking the minimum turns 8 into 2 but leaves 1.
 */
#include "platform/PaintingThreads.h"

#include <QThreadPool>
#include <algorithm>

namespace tavelo {

void limitPaintingThreads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(std::min(pool->maxThreadCount(), paintingThreadLimit));
}

}  // namespace tavelo

/*
 * Starts the run status from its defaults plus the port, emitting no signal.
 */
#include "server/MacServerStatus.h"

namespace tavelo {

MacServerStatus::MacServerStatus(ServerPublication& publication, quint16 port) : m_publication(publication) {
    m_values.port = port;
}

}  // namespace tavelo

#pragma once

#include <QString>
#include <QStringView>

namespace tavelo {

// The one clean-up rule for style token identifiers, a control's style reference and asset identifiers,
// so that identifiers which meet each other compare alike. Trims, turns every scalar that is not a letter,
// mark or digit of any script, "-", "_" or "." into "-", then trims "-" and "." from both ends.
// «  Neon Blue!  » gives «Neon-Blue»; text with no usable character gives "".
QString styleIdentifierSlug(QStringView text);

}  // namespace tavelo

/*
 * Returns this build's version text, fixed by the LEDORA_VERSION macro.
 */
#include "store/version.h"

namespace store {

QString programVersion()
{
    return QStringLiteral(LEDORA_VERSION);
}

} // namespace store

#pragma once

#include <QString>

namespace store {

// The version of this build ("0.1"), as CMake's project() gives it.
QString programVersion();

} // namespace store

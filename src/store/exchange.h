#pragma once

#include <QtGlobal>
#include <functional>

namespace store {

// Tells how far a long piece of work (an export, an import) has come, in steps of
// `total`; returning false asks it to stop, which it does without leaving anything half
// done.
using ExchangeProgress = std::function<bool(qint64 done, qint64 total)>;

} // namespace store

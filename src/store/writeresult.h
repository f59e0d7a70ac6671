#pragma once

#include <QString>

namespace store {

// The outcome of a write of user data or settings. Failures carry a sentence a window
// can show as it is ("Could not write /x/Data/3: No space left on device").
struct [[nodiscard]] WriteResult
{
    bool ok = true;
    QString error;

    static WriteResult success() { return {}; }
    static WriteResult failure(const QString& error) { return {false, error}; }
    explicit operator bool() const { return ok; }
};

} // namespace store

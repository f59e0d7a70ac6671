#include "index/textmatch.h"

#include "store/textcodec.h"

namespace indexing {

TextMatcher::TextMatcher(QStringView text)
    : lowered_(text.toString().toLower())
    , loweredIsAscii_(store::isAscii(lowered_))
{
}

bool TextMatcher::matches(QStringView line) const
{
    if (lowered_.isEmpty())
        return true;
    // For ASCII on both sides lower-casing is case folding, which Qt searches without
    // copying the line.
    if (store::isAscii(line)) {
        return loweredIsAscii_ && line.contains(lowered_, Qt::CaseInsensitive);
    }
    return line.toString().toLower().contains(lowered_);
}

} // namespace indexing

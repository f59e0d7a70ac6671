#include "index/textmatch.h"

namespace indexing {

namespace {

bool isAscii(QStringView text)
{
    char16_t seen = 0;
    for (const QChar c : text)
        seen |= c.unicode();
    return seen < 0x80;
}

} // namespace

TextMatcher::TextMatcher(QStringView text)
    : lowered_(text.toString().toLower())
    , loweredIsAscii_(isAscii(lowered_))
{
}

bool TextMatcher::matches(QStringView line) const
{
    if (lowered_.isEmpty())
        return true;
    // For ASCII on both sides lower-casing is case folding, which Qt searches without
    // copying the line.
    if (isAscii(line)) {
        return loweredIsAscii_ && line.contains(lowered_, Qt::CaseInsensitive);
    }
    return line.toString().toLower().contains(lowered_);
}

} // namespace indexing

#pragma once

#include <QString>
#include <QStringView>

namespace indexing {

// "Contains the text, converted to lower case on both sides": the search and the
// record list's find. An empty text is contained in every line.
class TextMatcher
{
public:
    explicit TextMatcher(QStringView text);

    bool matches(QStringView line) const;

private:
    QString lowered_;
    bool loweredIsAscii_;
};

} // namespace indexing

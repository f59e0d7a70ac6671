#pragma once

#include <QList>
#include <QStringList>

namespace attachments {

// Which lines of two versions of a text differ: the lines outside their longest common
// run of lines (kept in order), as a line comparison tool marks them.
struct LineDifferences
{
    QList<bool> changedInFirst;  // one per line of the first version
    QList<bool> changedInSecond; // one per line of the second
};

// Texts too long to compare line by line in good time (more than some millions of line
// pairs once their common beginning and end are set aside) have every line of their
// differing middle marked.
LineDifferences compareLines(const QStringList& first, const QStringList& second);

} // namespace attachments

/*
 * Marks which lines of two versions of a text are outside their longest common subsequence.
 * compareLines() sets aside the common beginning and end, so only the middle reaches markMiddle().
 * markMiddle() fills a table of common-run lengths for that middle from the back and then walks it
 * from the front. Each line that the walk steps past without a match is marked.
 */
#include "attachments/linediff.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace attachments {

namespace {

// At two bytes a cell, the table stays under about 8 MB.
constexpr qsizetype largestTable = 4'000'000; // cells, two bytes each

// Marks the lines of first[from1, to1) and second[from2, to2) that are outside their
// longest common subsequence.
void markMiddle(const QStringList& first, const QStringList& second, qsizetype from1, qsizetype to1,
                qsizetype from2, qsizetype to2, LineDifferences& marks)
{
    const qsizetype rows = to1 - from1;
    const qsizetype columns = to2 - from2;
    // Either side empty means every line of the other side's middle is changed. Rows 0 and columns
    // 3 mark all three lines of the second side. Too many cells, or lengths that a 16-bit count
    // could not hold, mark both middles whole.
    if (rows == 0 || columns == 0 || rows * columns > largestTable || std::min(rows, columns) >= UINT16_MAX) {
        std::fill(marks.changedInFirst.begin() + from1, marks.changedInFirst.begin() + to1, true);
        std::fill(marks.changedInSecond.begin() + from2, marks.changedInSecond.begin() + to2, true);
        return;
    }
    // common[i][j]: the longest common run of first[from1 + i ...] and second[from2 + j ...].
    const qsizetype width = columns + 1;
    // The extra last row and column stay zero and end each run.
    std::vector<std::uint16_t> common(size_t((rows + 1) * width), 0);
    for (qsizetype i = rows - 1; i >= 0; --i) {
        for (qsizetype j = columns - 1; j >= 0; --j) {
            std::uint16_t& cell = common[size_t(i * width + j)];
            if (first[from1 + i] == second[from2 + j])
                cell = std::uint16_t(common[size_t((i + 1) * width + j + 1)] + 1);
            else
                cell = std::max(common[size_t((i + 1) * width + j)], common[size_t(i * width + j + 1)]);
        }
    }
    qsizetype i = 0;
    qsizetype j = 0;
    // Equal lines are taken as common. Otherwise the walk skips the line that keeps the longer
    // common run, and a tie skips the first side's line. For [a,b] against [b,c], a is marked, b
    // matches and c is left over.
    while (i < rows && j < columns) {
        if (first[from1 + i] == second[from2 + j]) {
            ++i;
            ++j;
        } else if (common[size_t((i + 1) * width + j)] >= common[size_t(i * width + j + 1)]) {
            marks.changedInFirst[from1 + i++] = true;
        } else {
            marks.changedInSecond[from2 + j++] = true;
        }
    }
    // Whatever is left on either side once the other is used up has no partner.
    for (; i < rows; ++i)
        marks.changedInFirst[from1 + i] = true;
    for (; j < columns; ++j)
        marks.changedInSecond[from2 + j] = true;
}

} // namespace

LineDifferences compareLines(const QStringList& first, const QStringList& second)
{
    // Every line starts out unchanged, and only the middle can be marked.
    LineDifferences marks{QList<bool>(first.size(), false), QList<bool>(second.size(), false)};
    qsizetype start = 0;
    while (start < first.size() && start < second.size() && first[start] == second[start])
        ++start;
    qsizetype end1 = first.size();
    qsizetype end2 = second.size();
    // The "> start" bounds keep the end from eating into the beginning. For [a,a] against [a],
    // start is 1 and the end stops at once, so the second a of the first side is marked.
    while (end1 > start && end2 > start && first[end1 - 1] == second[end2 - 1]) {
        --end1;
        --end2;
    }
    markMiddle(first, second, start, end1, start, end2, marks);
    return marks;
}

} // namespace attachments

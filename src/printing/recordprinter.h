#pragma once

#include <QList>
#include <QString>
#include <functional>

class QPagedPaintDevice;

namespace printing {

struct PrintedPages
{
    int pages = 0;
    bool cancelled = false;
};

// Prints records of a project onto a printer or a PDF, page after page: each record
// under its number, its field labels beside their values in the project's text style
// and colours, its note below, and the page number at the foot of every page. A value
// or a note too long for a page goes on over the next. Characters the project's font
// lacks come from a font that has them. One record is held at a time.
//
// progress is told the records done and may stop the printing by returning false.
PrintedPages printRecords(const QString& projectFolder, const QList<int>& records, QPagedPaintDevice& device,
                          const std::function<bool(int done, int total)>& progress = {});

} // namespace printing

#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace printing {

// The desktop's print preview of the records, from which the user prints them or saves
// a PDF. Many records are a great many pages, which a preview draws all at once: above a
// few hundred the user first picks the range to print.
void showPrintPreview(QWidget* parent, const QString& projectFolder, const QList<int>& records);

} // namespace printing

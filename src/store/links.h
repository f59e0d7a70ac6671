#pragma once

#include "store/loadedtext.h"

#include <QList>
#include <QString>
#include <optional>

namespace store {

// Record n's web links, "\Links\" + n: one delimited line per link, the title and the
// address in double quotes ("Club","https://club.example"), in list order.
struct Link
{
    QString title;
    QString address;
    friend bool operator==(const Link&, const Link&) = default;
};

// Every line of the file as its first two values, empty ones included, in file order.
QList<Link> readLinkLines(const QString& projectFolder, int n);

// The links a record has: the lines whose title and address are both there.
QList<Link> readLinks(const QString& projectFolder, int n);

// The links as the links window works on them; linksIn gives the links of what was read.
LoadedText loadLinks(const QString& projectFolder, int n);
QList<Link> linksIn(const LoadedText& loaded);

// A quote inside a stored value would end it early, and a line break would split the
// link in two: a title keeps its quotes as two apostrophes and its line breaks as
// blanks; an address keeps its quotes as "%22", as in a web address, and loses its line
// breaks.
QString storableTitle(QStringView title);
QString storableAddress(QStringView address);

// The file's bytes for the links, each made storable, as saveLinks writes them.
QByteArray linksFileBytes(const QList<Link>& links);

// Writes the links, each made storable, when they changed since they were loaded
// (loadedtext.h); no links removes the file. A missing Links folder is made.
SaveOutcome saveLinks(const QString& projectFolder, int n, const QList<Link>& links, LoadedText& loaded);

} // namespace store

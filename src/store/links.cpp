#include "store/links.h"

#include "store/delimited.h"
#include "store/internal/attachedtext.h"
#include "store/paths.h"
#include "store/textfile.h"

namespace store {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

QList<Link> readLinkLines(const QString& projectFolder, int n)
{
    QList<Link> links;
    for (const QString& line : readLines(projectFolder, linksTail(n)).value_or(QStringList())) {
        const QStringList values = parseDelimitedLine(line);
        links.append({values.value(0), values.value(1)});
    }
    return links;
}

QList<Link> readLinks(const QString& projectFolder, int n)
{
    QList<Link> links = readLinkLines(projectFolder, n);
    links.removeIf([](const Link& link) { return link.title.isEmpty() || link.address.isEmpty(); });
    return links;
}

std::optional<qint64> linksFileSize(const QString& projectFolder, int n)
{
    return regularFileSize(projectFolder, linksTail(n));
}

QString storableTitle(QStringView title)
{
    QString storable;
    storable.reserve(title.size());
    for (const QChar c : title) {
        if (c == u'"')
            storable += u"''";
        else
            storable += isLineBreak(c) ? QChar(u' ') : c;
    }
    return storable;
}

QString storableAddress(QStringView address)
{
    QString storable;
    storable.reserve(address.size());
    for (const QChar c : address) {
        if (c == u'"')
            storable += u"%22";
        else if (!isLineBreak(c))
            storable += c;
    }
    return storable;
}

WriteResult saveLinks(const QString& projectFolder, int n, const QList<Link>& links)
{
    const QString tail = linksTail(n);
    if (links.isEmpty())
        return attached::removeText(projectFolder, tail);
    QString text;
    for (const Link& link : links) {
        text += formatDelimitedLine({storableTitle(link.title), storableAddress(link.address)});
        text += u"\r\n";
    }
    return writeTextFileUnlessSame(projectFolder, tail, text);
}

} // namespace store

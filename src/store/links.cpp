/*
 * Reads and writes record n's links file, one delimited title-and-address line per link. Text is
 * turned into links by splitting lines, and links are turned back into text through storableTitle
 * and storableAddress. The text a loaded file holds is rebuilt in written form, so saveLinks can
 * skip unchanged links. Writing goes through versioned::put, which keeps another program's edits
 * as a conflict copy.
 */
#include "store/links.h"

#include "store/delimited.h"
#include "store/internal/versionedfile.h"
#include "store/paths.h"
#include "store/textcodec.h"
#include "store/textfile.h"

namespace store {

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

QList<Link> linkLinesOf(const QString& text)
{
    QList<Link> links;
    for (const QString& line : splitLines(text)) {
        const QStringList values = parseDelimitedLine(line);
        // Every line becomes a link, and a missing field is an empty string. readLinkLines keeps
        // such links, while withTitleAndAddress drops them.
        links.append({values.value(0), values.value(1)});
    }
    return links;
}

QList<Link> withTitleAndAddress(QList<Link> links)
{
    links.removeIf([](const Link& link) { return link.title.isEmpty() || link.address.isEmpty(); });
    return links;
}

// One delimited line per link, as the file holds them.
QString fileTextOf(const QList<Link>& links)
{
    QString text;
    for (const Link& link : links) {
        text += formatDelimitedLine({storableTitle(link.title), storableAddress(link.address)});
        // Each line, the last one included, ends in CRLF.
        text += u"\r\n";
    }
    return text;
}

} // namespace

QList<Link> readLinkLines(const QString& projectFolder, int n)
{
    return linkLinesOf(readFileText(projectFolder, linksTail(n)).value_or(QString()));
}

QList<Link> readLinks(const QString& projectFolder, int n)
{
    return withTitleAndAddress(readLinkLines(projectFolder, n));
}

LoadedText loadLinks(const QString& projectFolder, int n)
{
    LoadedText loaded = versioned::read(projectFolder, linksTail(n), versioned::largestAttachedFile);
    // The text is the links as they would be written, so that links given back unchanged
    // are told apart from changed ones, however the file spelled them.
    if (loaded.version)
        loaded.text = fileTextOf(linksIn(loaded));
    return loaded;
}

QList<Link> linksIn(const LoadedText& loaded)
{
    return loaded.version ? withTitleAndAddress(linkLinesOf(decodeText(*loaded.version))) : QList<Link>();
}

QString storableTitle(QStringView title)
{
    QString storable;
    storable.reserve(title.size());
    for (const QChar c : title) {
        // A quote becomes two apostrophes and a line break becomes a space, so the title fits one
        // delimited field. Example: Say "hi" becomes Say ''hi''.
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
        // In an address a quote is percent-encoded as %22, and line breaks are dropped altogether.
        if (c == u'"')
            storable += u"%22";
        else if (!isLineBreak(c))
            storable += c;
    }
    return storable;
}

QByteArray linksFileBytes(const QList<Link>& links)
{
    return encodeText(fileTextOf(links));
}

SaveOutcome saveLinks(const QString& projectFolder, int n, const QList<Link>& links, LoadedText& loaded)
{
    // A file that cannot be edited, for example one too large or unreadable, is never written.
    if (!loaded.isEditable())
        return {};
    const QString text = fileTextOf(links);
    // Nothing to do when an empty list meets a missing file, or when the text equals what was
    // loaded and the file is still there.
    if (links.isEmpty() ? !loaded.version : text == loaded.text && loaded.version)
        return {};
    // An empty list removes the file rather than writing an empty one.
    const std::optional<QByteArray> bytes = links.isEmpty() ? std::nullopt : std::optional(encodeText(text));
    SaveOutcome outcome = versioned::put(projectFolder, linksTail(n), bytes, loaded.version);
    // The text is updated only when put succeeded, and put itself updates version.
    if (outcome)
        loaded.text = text;
    return outcome;
}

} // namespace store

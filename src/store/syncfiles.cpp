/*
 * Recognises and builds the names a file synchroniser gives to conflict copies and temporaries, so
 * that record folders can leave them out. conflictMarkAt is the single parser: it finds the mark,
 * checks the date and time digits and the optional dash plus seven letters, and requires the name
 * to end there or continue with a dot. The test, the original name and the origin functions all
 * reuse the position and length it returns. conflictCopyName builds names of the same shape, with
 * thisDevice supplying letters that stay fixed for the run.
 */
#include "store/syncfiles.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>

namespace store {

namespace {

constexpr QByteArrayView conflictMark = ".sync-conflict-";

bool isDigits(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isDeviceLetters(QByteArrayView text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// Where the conflict mark begins and how long the mark and its date run, or -1. After
// the mark: "YYYYMMDD-HHMMSS", then "-" and seven letters (older synchronisers leave them
// out), then the end of the name or the extension.
qsizetype conflictMarkAt(QByteArrayView name, qsizetype* markLength)
{
    // Requiring at > 0 rejects a mark at the very start, where there would be no original name.
    // Searching again from at + 1 lets a later occurrence match when an earlier one fails the
    // checks.
    for (qsizetype at = name.indexOf(conflictMark); at > 0; at = name.indexOf(conflictMark, at + 1)) {
        QByteArrayView rest = name.sliced(at + conflictMark.size());
        // Fifteen characters: eight date digits, a dash and six time digits.
        if (rest.size() < 15 || !isDigits(rest.first(8)) || rest[8] != '-' || !isDigits(rest.sliced(9, 6)))
            continue;
        qsizetype length = conflictMark.size() + 15;
        rest = rest.sliced(15);
        // The device part is optional and adds eight characters, a dash and seven letters. Digits
        // are accepted here, though thisDevice makes only capitals.
        if (rest.size() >= 8 && rest[0] == '-' && isDeviceLetters(rest.sliced(1, 7))) {
            length += 8;
            rest = rest.sliced(8);
        }
        // A match must end the name or be followed by an extension, so trailing text after the
        // mark rejects this occurrence.
        if (rest.isEmpty() || rest[0] == '.') {
            *markLength = length;
            return at;
        }
    }
    return -1;
}

} // namespace

bool isConflictCopyName(QByteArrayView name)
{
    qsizetype length = 0;
    return conflictMarkAt(name, &length) >= 0;
}

bool isConflictCopyName(const QString& name)
{
    // Encoding to the file system's byte form lets the byte parser see the name as it lies on
    // disk.
    return isConflictCopyName(QByteArrayView(QFile::encodeName(name)));
}

QString conflictCopyOriginal(const QString& name)
{
    const QByteArray encoded = QFile::encodeName(name);
    qsizetype length = 0;
    const qsizetype at = conflictMarkAt(encoded, &length);
    if (at < 0)
        return {};
    // Cutting out the mark joins the name before it with whatever followed, such as "6" or
    // "6.jpg".
    return QFile::decodeName(encoded.first(at) + encoded.sliced(at + length));
}

std::optional<ConflictCopyOrigin> conflictCopyOrigin(const QString& name)
{
    const QByteArray encoded = QFile::encodeName(name);
    qsizetype length = 0;
    const qsizetype at = conflictMarkAt(encoded, &length);
    if (at < 0)
        return std::nullopt;
    const QByteArrayView mark =
        QByteArrayView(encoded).sliced(at + conflictMark.size(), length - conflictMark.size());
    ConflictCopyOrigin origin;
    origin.when =
        QDateTime::fromString(QString::fromLatin1(mark.first(15)), QStringLiteral("yyyyMMdd-HHmmss"));
    // A mark longer than fifteen characters carries the device part; sliced(16) skips the dash
    // before the letters.
    if (mark.size() > 15)
        origin.device = QString::fromLatin1(mark.sliced(16));
    return origin;
}

QString conflictCopyName(const QString& name, const QDateTime& when, const QString& device)
{
    // The extension stays last, so the copy opens as the file does.
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot at position zero marks a hidden name, not an extension, so the mark then goes at the
    // end, as it does when there is no dot.
    const qsizetype split = dot > 0 ? dot : name.size();
    return name.first(split) + QStringLiteral(".sync-conflict-") +
           when.toString(QStringLiteral("yyyyMMdd-HHmmss")) + u'-' + device + name.sliced(split);
}

QString thisDevice()
{
    // The static local is initialised once, so every call in a run returns the same seven letters.
    static const QString letters = [] {
        QString made;
        for (int i = 0; i < 7; ++i)
            made += QChar(u'A' + QRandomGenerator::global()->bounded(26));
        return made;
    }();
    return letters;
}

bool isSynchroniserTemporary(QByteArrayView name)
{
    return name.endsWith(".tmp") && (name.startsWith("~syncthing~") || name.startsWith(".syncthing."));
}

bool isRecordFileName(QByteArrayView name)
{
    // Names starting with a dot are hidden files and are never records.
    return !name.isEmpty() && name.front() != '.' && !isConflictCopyName(name) &&
           !isSynchroniserTemporary(name);
}

} // namespace store

/*
 * Builds the parts of an executable-database package: language lookup, the folder and viewer
 * names, emptying or pruning the Output folder, and the ReadMe, Lang.ini and setup script written
 * for it. Removal goes through removeTree, which descends only into real folders and deletes links
 * as entries, so nothing a link points at is touched. Trash disposal goes through moveToTrash,
 * which checks where each entry landed. Failures come back as WriteResult values from couldNot,
 * naming the action, the path and a reason. The setup script is each template line run through
 * replaceSetupMarkers, then encoded.
 */
#include "store/package.h"

#include "store/paths.h"
#include "store/programfolder.h"
#include "store/projectfolders.h"
#include "store/textcodec.h"
#include "store/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <array>

namespace store {

namespace {

// Every failure has one shape: couldNot("delete", path, "busy") gives "Could not delete <path>:
// busy", with the path in the system's separators.
WriteResult couldNot(const char* doing, const QString& path, const QString& reason)
{
    return WriteResult::failure(QStringLiteral("Could not %1 %2: %3")
                                    .arg(QLatin1String(doing), QDir::toNativeSeparators(path), reason));
}

// The entry itself when it is a link or no folder; else everything below it first.
WriteResult removeTree(const QFileInfo& entry)
{
    const QString path = entry.absoluteFilePath();
    // A link to a folder is removed as one entry, so the tree it points at is never entered or
    // emptied.
    if (!entry.isDir() || entry.isSymLink()) {
        QFile file(path);
        return file.remove() ? WriteResult::success() : couldNot("delete", path, file.errorString());
    }
    // Hidden and system entries are listed too; any left behind would keep the later rmdir from
    // removing the folder.
    const QFileInfoList below =
        QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Stops at the first entry that cannot go and returns that failure, leaving the rest and the
    // folder itself in place.
    for (const QFileInfo& inner : below) {
        if (WriteResult removed = removeTree(inner); !removed)
            return removed;
    }
    return QDir().rmdir(path) ? WriteResult::success()
                              : couldNot("delete", path, QStringLiteral("the folder cannot be removed"));
}

// Letter case is ignored, so "data" and "DATA" both count as the taken name "Data".
bool hasName(const QStringList& names, const QString& name)
{
    return std::any_of(names.begin(), names.end(),
                       [&](const QString& taken) { return taken.compare(name, Qt::CaseInsensitive) == 0; });
}

// What the viewer keeps in its folder besides the project it was given.
QStringList viewerFileNames()
{
    // Compared case-insensitively in packagedProgramName; a program name equal to any of these
    // gets ".run" added.
    return {QStringLiteral("Field.ini"),   QStringLiteral("RunPrj.ini"), QStringLiteral("Data"),
            QStringLiteral("Note"),        QStringLiteral("Eco"),        QStringLiteral("Links"),
            QStringLiteral("Img"),         QStringLiteral("Lang.ini"),   QStringLiteral("Start.ini"),
            QStringLiteral("Last.ini"),    QStringLiteral("Img.ini"),    QStringLiteral("Temp.dat"),
            QStringLiteral("field.dat"),   QStringLiteral("data.dat"),   QStringLiteral("ReadMe.txt"),
            QStringLiteral("License.txt"), QStringLiteral("Runtime"),    QStringLiteral("Translations")};
}

} // namespace

QStringList languageNames(const QString& programFolder)
{
    return QDir(shippedFile(programFolder, u"Lang")).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

std::optional<QString> chosenLanguage(const QString& choice, const QStringList& languages)
{
    // An empty choice gives English even when no English file is listed.
    if (choice.isEmpty())
        return QStringLiteral("English");
    // The choice comes back as typed, not as listed, so "english" stays lowercase.
    if (hasName(languages, choice))
        return choice;
    return std::nullopt;
}

QString packageFolderName(const QString& title)
{
    const QString name = cleanFolderName(title);
    // An empty result stands for no usable name; callers must check for it.
    return isUnusableFolderName(name) ? QString() : name;
}

QString packagedProgramName(const QString& packageName, const QStringList& namesInPackage)
{
#ifdef Q_OS_WIN
    // The clash test uses the full name: "Data" becomes "Data.exe" on Windows, which is no viewer
    // file and is kept; elsewhere "Data" meets the Data folder and becomes "Data.run".
    const QString name = packageName + QStringLiteral(".exe");
#else
    const QString name = packageName;
#endif
    if (hasName(namesInPackage, name) || hasName(viewerFileNames(), name))
        return name + QStringLiteral(".run");
    return name;
}

QString outputFolder(const QString& programFolder)
{
    return resolvePath(programFolder, u"Output");
}

namespace {

// The desktop's trash, as QFile::moveToTrash takes it. Where the trash cannot be set up,
// Qt 6.4 "succeeds" by moving the entry into a folder named files below the current
// folder, so the trash is made sure of first, and where the entry went is checked.
bool moveToTrash(const QString& path)
{
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
    // The files and info subfolders are made before the move; when either cannot be made, the
    // entry is counted as refused.
    if (!QDir().mkpath(trash + QStringLiteral("/files")) || !QDir().mkpath(trash + QStringLiteral("/info")))
        return false;
    QString inTrash;
    if (!QFile::moveToTrash(path, &inTrash))
        return false;
    // Only an absolute destination counts as a move into the trash.
    if (QFileInfo(inTrash).isAbsolute())
        return true;
    QFile::rename(inTrash, path); // back where it was
    return false;
}

} // namespace

OutputEmptied emptyOutputFolder(const QString& programFolder, Disposal disposal)
{
    const QString output = outputFolder(programFolder);
    // Three cases: nothing there gives no entries; a real folder gives its contents, hidden ones
    // included; a file or any link, even a broken one, gives the entry itself.
    const QFileInfo folder(output);
    // An Output that is a link goes itself, as a link; a real one keeps its place.
    const QFileInfoList entries = !folder.exists() && !folder.isSymLink() ? QFileInfoList()
                                  : folder.isDir() && !folder.isSymLink()
                                      ? QDir(output).entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                                   QDir::System | QDir::NoDotAndDotDot)
                                      : QFileInfoList{folder};
    OutputEmptied emptied;
    // With ToTrash every entry is tried and the refused ones are collected; with Delete the first
    // failure ends the call at once.
    for (const QFileInfo& entry : entries) {
        if (disposal == Disposal::ToTrash) {
            if (!moveToTrash(entry.absoluteFilePath()))
                emptied.notTrashed.append(entry.fileName());
        } else if (WriteResult removed = removeTree(entry); !removed) {
            emptied.result = removed;
            return emptied;
        }
    }
    // Any refusal fails the whole call, naming every refused entry ("the trash refused a, b"), and
    // Output is then not remade.
    if (!emptied.notTrashed.isEmpty()) {
        emptied.result = couldNot("move to the trash", output,
                                  QStringLiteral("the trash refused %1").arg(emptied.notTrashed.join(u", ")));
        return emptied;
    }
    // Output is now empty or gone; an Output that was a link or a file has been removed, so a real
    // folder is made in its place.
    if (!QFileInfo(output).isDir() && !QDir().mkdir(output))
        emptied.result = couldNot("create", output, QStringLiteral("the system refused it"));
    return emptied;
}

WriteResult removeFromOutput(const QString& programFolder, const QString& name)
{
    // Names that isUnusableFolderName rejects are refused before any path is built from them.
    if (isUnusableFolderName(name))
        return couldNot("delete", name, QStringLiteral("it is no name of the Output folder"));
    const QFileInfo entry(resolvePath(outputFolder(programFolder), name));
    // Something already absent counts as removed; the isSymLink test keeps a broken link from
    // passing as absent.
    if (!entry.exists() && !entry.isSymLink())
        return WriteResult::success();
    return removeTree(entry);
}

bool liesInOutputFolder(const QString& programFolder, const QString& path)
{
    // Both paths are resolved through links, so a path reaching Output through a link is still
    // caught; a path that does not exist resolves to empty and counts as outside.
    const QString output = QFileInfo(outputFolder(programFolder)).canonicalFilePath();
    const QString inside = QFileInfo(path).canonicalFilePath();
    if (output.isEmpty() || inside.isEmpty())
        return false;
    // The added "/" keeps a sibling such as Output2 from matching Output.
    return inside == output || inside.startsWith(output + u'/');
}

WriteResult writePackageReadMe(const QString& packageFolder, const PackageReadMe& readMe)
{
    const QString text =
        QStringLiteral("%1\n"
                       "\n"
                       "This folder holds the database \"%1\" and the program that runs it.\n"
                       "Start \"%2\" in this folder: double-click it, or run ./%2 in a terminal\n"
                       "opened here. \"%3\" explains how to use it.\n"
                       "\n"
                       "Everything you type stays in this folder: the records in \"Data\", the notes\n"
                       "in \"Note\", the ledgers in \"Eco\", the links in \"Links\" and the photos in\n"
                       "\"Img\". To keep a copy of the database, copy the whole folder; copied\n"
                       "anywhere, it opens the same records.\n"
                       "\n"
                       "Made with Ledora, personal databases without programming: %4\n")
            .arg(readMe.title, readMe.programName, readMe.helpFileName, readMe.site);
    return writeTextFile(packageFolder, u"ReadMe.txt", text);
}

WriteResult writeLanguageChoice(const QString& packageFolder, const QString& language)
{
    return writeLines(packageFolder, u"Lang.ini", {language});
}

QString replaceSetupMarkers(QStringView line, const SetupScriptValues& values)
{
    // At each position the first marker in this order that matches is used; "[navig]" with the
    // name "Club" becomes "Club\Club.exe".
    const std::array<std::pair<QStringView, QString>, 7> markers = {{
        {u"[titolo_file]", values.name},
        {u"[titolo]", values.name},
        {u"[appub]", values.name},
        {u"[sito]", values.site},
        {u"[app.path]", values.programFolder},
        {u"[navig]", values.name + u'\\' + values.name + QStringLiteral(".exe")},
        {u"Help.txt", QStringLiteral("Help_") + values.language + QStringLiteral(".txt")},
    }};
    QString out;
    out.reserve(line.size());
    qsizetype at = 0;
    // Each step copies one character or skips a whole marker, so text a replacement put in is
    // never scanned again.
    while (at < line.size()) {
        const QStringView rest = line.sliced(at);
        const auto marker = std::find_if(markers.begin(), markers.end(),
                                         [rest](const auto& m) { return rest.startsWith(m.first); });
        if (marker == markers.end()) {
            out += line[at++];
            continue;
        }
        out += marker->second;
        at += marker->first.size();
    }
    return out;
}

WriteResult writeSetupScript(const QString& programFolder, const SetupScriptValues& values)
{
    const QString template_ = shippedFile(programFolder, u"w.iss");
    const std::optional<QStringList> lines =
        readLines(QFileInfo(template_).absolutePath(), QFileInfo(template_).fileName());
    if (!lines)
        return couldNot("read", template_, QStringLiteral("the setup script template is missing"));
    QString script;
    for (const QString& line : *lines)
        script += replaceSetupMarkers(line, values) + QStringLiteral("\r\n");
    const QByteArray bytes =
        fitsWindows1252(script) ? encodeText(script) : QByteArray("\xEF\xBB\xBF") + script.toUtf8();
    return writeFileAtomically(programFolder, u"ldr.iss", bytes);
}

} // namespace store

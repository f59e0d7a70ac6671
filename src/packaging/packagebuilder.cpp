/*
 * Builds a database package as a folder in Output, and gives the paths and checks that the setup
 * step needs. FolderPackage runs one build. It checks the project folder, empties Output and
 * copies the project into the package. It then adds the viewer under a chosen program name, the
 * language, help, Qt translation, read-me, license and optional runtime, and stops at the first
 * step that fails. Its result carries the package folder, the program name and, when Output could
 * not be emptied, the names the trash could not take, so the caller can ask and retry with another
 * disposal.
 */
#include "packaging/packagebuilder.h"

#include "shell/copywithshell.h"
#include "store/language.h"
#include "store/package.h"
#include "store/paths.h"
#include "store/textfile.h"

#include <QDir>
#include <QFileInfo>

namespace packaging {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Checks for the source first so a missing file gets its own message; otherwise the shell copy's
// error is wrapped with both paths.
store::WriteResult copied(const QString& source, const QString& target)
{
    if (!QFileInfo::exists(source))
        return store::WriteResult::failure(
            QStringLiteral("Could not copy %1: it is missing").arg(shown(source)));
    if (const store::WriteResult copy = shell::CopyWithShell(source, target); !copy)
        return store::WriteResult::failure(
            QStringLiteral("Could not copy %1 to %2: %3").arg(shown(source), shown(target), copy.error));
    return store::WriteResult::success();
}

// Always puts a backslash before name, the separator the program folder's paths are written with.
QString inFolder(const QString& folder, const QString& name)
{
    return store::joinPath(folder, u'\\' + name);
}

class FolderPackage
{
public:
    explicit FolderPackage(const PackageRequest& request)
        : request_(request)
        , languageFile_(
              store::programFile(request.programFolder, QStringLiteral("Lang\\") + request.language))
        , helpFile_(store::programFile(request.programFolder, QStringLiteral("Help_file\\Help_") +
                                                                  request.language + QStringLiteral(".txt")))
    {
        // Set here so the result names the package folder even when run() fails at its first
        // check.
        result_.packageFolder = inFolder(store::outputFolder(request.programFolder), request.packageName);
    }

    PackageResult build()
    {
        result_.outcome = run();
        return result_;
    }

private:
    store::WriteResult run()
    {
        const QString& program = request_.programFolder;
        const QString& package = result_.packageFolder;
        if (!QFileInfo(request_.projectFolder).isDir())
            return failure(
                QStringLiteral("The database folder %1 is missing").arg(shown(request_.projectFolder)));
        // A project inside Output would be destroyed by the emptying below, so this is refused
        // before anything is removed.
        if (store::liesInOutputFolder(program, request_.projectFolder))
            return failure(
                QStringLiteral("The database folder %1 lies in the Output folder, which every build "
                               "empties. Move it elsewhere first.")
                    .arg(shown(request_.projectFolder)));
        if (store::OutputEmptied emptied = store::emptyOutputFolder(program, request_.disposal);
            !emptied.result) {
            // Passed on so the caller can ask about these names; nothing has been copied yet.
            result_.notTrashed = emptied.notTrashed;
            return emptied.result;
        }
        if (auto project = copied(request_.projectFolder, package); !project)
            return project;
        // Removed from the copy only; the project folder keeps its own.
        if (auto removed = store::removeFile(package, u"RunPrj.ini"); !removed)
            return removed;

        const QString helpName = QFileInfo(helpFile_).fileName();
        // Hidden and system entries are listed too, and the language and help names still to be
        // added are appended, so packagedProgramName gets every name the package will hold.
        QStringList namesInPackage =
            QDir(package).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        namesInPackage << request_.language << helpName;
        result_.programName = store::packagedProgramName(request_.packageName, namesInPackage);
        if (auto viewer =
                copied(store::programFile(program, u"ridediv.ivo"), inFolder(package, result_.programName));
            !viewer)
            return viewer;

        // Only English may lack its file: the viewer speaks it without one.
        if (QFileInfo::exists(languageFile_) ||
            request_.language.compare(u"English", Qt::CaseInsensitive) != 0) {
            // English without its file skips this copy, yet its choice is still written below.
            if (auto language = copied(languageFile_, inFolder(package, request_.language)); !language)
                return language;
        }
        if (auto choice = store::writeLanguageChoice(package, request_.language); !choice)
            return choice;
        if (auto help = copied(helpFile_, inFolder(package, helpName)); !help)
            return help;
        // Qt's own texts in that language, where this program folder has them.
        if (const QString qt = store::qtTranslationFile(program, request_.language); !qt.isEmpty()) {
            const QString target =
                inFolder(inFolder(package, QStringLiteral("Translations")), QFileInfo(qt).fileName());
            if (auto copy = copied(qt, target); !copy)
                return copy;
        }
        // The read-me names the title, the program, the help file and the site.
        if (auto readMe = store::writePackageReadMe(
                package, {request_.title, result_.programName, helpName, productSite()});
            !readMe)
            return readMe;
        const QString license = store::programFile(program, u"License.txt");
        if (auto copy = copied(license, inFolder(package, QFileInfo(license).fileName())); !copy)
            return copy;
        const QString runtime = store::programFile(program, u"Runtime");
        // Runtime is optional: it is copied only when it is a folder, and its absence is no
        // failure.
        if (QFileInfo(runtime).isDir()) {
            if (auto copy = copied(runtime, inFolder(package, QFileInfo(runtime).fileName())); !copy)
                return copy;
        }
        return store::WriteResult::success();
    }

    static store::WriteResult failure(const QString& reason) { return store::WriteResult::failure(reason); }

    // A reference: buildFolderPackage makes and drops the package within one call, so the request
    // outlives it.
    const PackageRequest& request_;
    const QString languageFile_;
    const QString helpFile_;
    PackageResult result_;
};

} // namespace

PackageResult buildFolderPackage(const PackageRequest& request)
{
    return FolderPackage(request).build();
}

QString setupScriptPath(const QString& programFolder)
{
    return store::programFile(programFolder, u"ldr.iss");
}

// Checks run from broad to narrow so why names the first thing wrong; why is written without a
// null check, so callers must pass one.
std::optional<QString> setupCompiler(const QString& programFolder, QString* why)
{
    const QFileInfo compiler(store::programFile(programFolder, u"Setup\\Compil32.exe"));
    const QString shownPath = QDir::toNativeSeparators(compiler.filePath());
    if (!compiler.exists()) {
        *why = QStringLiteral("the setup compiler %1 is not beside the program.").arg(shownPath);
        return std::nullopt;
    }
    if (!compiler.isFile()) {
        *why = QStringLiteral("%1 is there, but it is no file: the setup compiler cannot be run.")
                   .arg(shownPath);
        return std::nullopt;
    }
    if (!compiler.isExecutable()) {
        *why = QStringLiteral("the setup compiler %1 is there, but it may not be run: it is not marked as a "
                              "program (give it the right to be run, or put a working compiler there).")
                   .arg(shownPath);
        return std::nullopt;
    }
    // The absolute path, so running the compiler does not depend on the working folder.
    return compiler.absoluteFilePath();
}

// Package name plus ".exe" in Output; for example, package Base gives Output\Base.exe.
QString setupProgramPath(const QString& programFolder, const QString& packageName)
{
    return inFolder(store::outputFolder(programFolder), packageName + QStringLiteral(".exe"));
}

QString productSite()
{
    return QStringLiteral("https://ledora.org");
}

} // namespace packaging

/*
 * Assembles a package folder below Output and prepares what turns it into a setup program.
 * FolderPackage runs the build as one ordered sequence: check the project folder, empty Output,
 * copy the project, then add the viewer, language file, Lang.ini, help, Qt translations, ReadMe,
 * license and, when asked, the runtime. The sequence stops at the first failure, which comes back
 * in the PackageResult. The Windows route is checked by setupCompiler and setupProgramPath. The
 * other route writes an installer shell script into the package and returns a command line for a
 * self-extracting archive maker whose archive lands in Output as the package name plus ".run".
 */
#include "store/packagefolder.h"

#include "store/copying.h"
#include "store/language.h"
#include "store/package.h"
#include "store/paths.h"
#include "store/programfolder.h"
#include "store/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace store {

namespace {

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The source is checked first so a missing file gets its own message; copyInto takes the target's
// folder and name apart, and its error is wrapped with both paths.
WriteResult copied(const QString& source, const QString& target)
{
    if (!QFileInfo::exists(source))
        return WriteResult::failure(QStringLiteral("Could not copy %1: it is missing").arg(shown(source)));
    const QFileInfo to(target);
    if (const WriteResult copy = copyInto(source, to.absolutePath(), to.fileName()); !copy)
        return WriteResult::failure(
            QStringLiteral("Could not copy %1 to %2: %3").arg(shown(source), shown(target), copy.error));
    return WriteResult::success();
}

QString inFolder(const QString& folder, const QString& name)
{
    return joinPath(folder, u'\\' + name);
}

class FolderPackage
{
public:
    // The language and help files are found once, from the language: "Italiano" gives
    // Lang\Italiano and Help_file\Help_Italiano.txt.
    explicit FolderPackage(const PackageRequest& request)
        : request_(request)
        , languageFile_(shippedFile(request.programFolder, QStringLiteral("Lang\\") + request.language))
        , helpFile_(shippedFile(request.programFolder, QStringLiteral("Help_file\\Help_") + request.language +
                                                           QStringLiteral(".txt")))
    {
        // Set before run, so a failed build still reports the package folder it used.
        result_.packageFolder = inFolder(outputFolder(request.programFolder), request.packageName);
    }

    PackageResult build()
    {
        result_.outcome = run();
        return result_;
    }

private:
    WriteResult run()
    {
        const QString& program = request_.programFolder;
        const QString& package = result_.packageFolder;
        // Both checks come before Output is emptied, since emptying would delete a project folder
        // lying inside it.
        if (!QFileInfo(request_.projectFolder).isDir())
            return failure(
                QStringLiteral("The database folder %1 is missing").arg(shown(request_.projectFolder)));
        if (liesInOutputFolder(program, request_.projectFolder))
            return failure(
                QStringLiteral("The database folder %1 lies in the Output folder, which every build "
                               "empties. Move it elsewhere first.")
                    .arg(shown(request_.projectFolder)));
        // notTrashed is passed on only when the emptying fails, so the caller can name the entries
        // the trash refused.
        if (OutputEmptied emptied = emptyOutputFolder(program, request_.disposal); !emptied.result) {
            result_.notTrashed = emptied.notTrashed;
            return emptied.result;
        }
        // The whole project folder is copied as the package, and RunPrj.ini is then taken out of
        // the copy.
        if (auto project = copied(request_.projectFolder, package); !project)
            return project;
        if (auto removed = removeFile(package, u"RunPrj.ini"); !removed)
            return removed;

        const QString helpName = QFileInfo(helpFile_).fileName();
        // The names already in the package, plus the language and help files still to come, go to
        // packagedProgramName so the viewer's name clashes with none of them.
        QStringList namesInPackage =
            QDir(package).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        namesInPackage << request_.language << helpName;
        result_.programName = packagedProgramName(request_.packageName, namesInPackage);
        // The viewer ships as ridediv.ivo and is copied under the name just chosen.
        if (auto viewer =
                copied(shippedFile(program, u"ridediv.ivo"), inFolder(package, result_.programName));
            !viewer)
            return viewer;

        // Only English may lack its file: the viewer speaks it without one.
        if (QFileInfo::exists(languageFile_) ||
            request_.language.compare(u"English", Qt::CaseInsensitive) != 0) {
            if (auto language = copied(languageFile_, inFolder(package, request_.language)); !language)
                return language;
        }
        // Lang.ini is written even when no language file was copied, so an English package without
        // one still names its language.
        if (auto choice = writeLanguageChoice(package, request_.language); !choice)
            return choice;
        if (auto help = copied(helpFile_, inFolder(package, helpName)); !help)
            return help;
        // Qt's own texts in that language, where this program folder has them.
        if (const QString qt = qtTranslationFile(program, request_.language); !qt.isEmpty()) {
            // Goes into a Translations folder of the package, under the file's own name.
            const QString target =
                inFolder(inFolder(package, QStringLiteral("Translations")), QFileInfo(qt).fileName());
            if (auto copy = copied(qt, target); !copy)
                return copy;
        }
        // The ReadMe names the program as chosen, ".run" included when it was added.
        if (auto readMe =
                writePackageReadMe(package, {request_.title, result_.programName, helpName, productSite()});
            !readMe)
            return readMe;
        // The license is required: a missing one fails the build.
        const QString license = shippedFile(program, u"License.txt");
        if (auto copy = copied(license, inFolder(package, QFileInfo(license).fileName())); !copy)
            return copy;
        const QString runtime = shippedFile(program, u"Runtime");
        // A runtime that was not asked for, or that the program folder lacks, is skipped without
        // error.
        if (request_.withRuntime && QFileInfo(runtime).isDir()) {
            if (auto copy = copied(runtime, inFolder(package, QFileInfo(runtime).fileName())); !copy)
                return copy;
        }
        return WriteResult::success();
    }

    static WriteResult failure(const QString& reason) { return WriteResult::failure(reason); }

    // A reference: the request must outlive this object, which buildFolderPackage keeps for one
    // call.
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
    return programFile(programFolder, u"ldr.iss");
}

// why is written through without a null check, so every caller must pass one. The tests run
// existence, then file, then executable, and the message names the first one that fails.
std::optional<QString> setupCompiler(const QString& programFolder, QString* why)
{
    const QFileInfo compiler(shippedFile(programFolder, u"Setup\\Compil32.exe"));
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
    return compiler.absoluteFilePath();
}

bool hasViewerRuntime(const QString& programFolder)
{
    return QFileInfo(shippedFile(programFolder, u"Runtime")).isDir();
}

bool hasWindowsSetupCompiler(const QString& programFolder)
{
    // Tests only existence, where setupCompiler also requires a runnable file.
    return QFileInfo::exists(shippedFile(programFolder, u"Setup\\Compil32.exe"));
}

namespace {

// A text as one word of a POSIX shell script: in single quotes, a quote inside closed,
// escaped and opened again.
QString shellWord(const QString& text)
{
    QString quoted = text;
    // "it's" becomes 'it'\''s': the quote closes, an escaped quote follows, and a new quote opens.
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

// The recipient's installer, run by the self-extracting file in the folder it unpacked.
// The names come in as shell words; the uninstaller finds its paths when it runs.
QString installerScript(const QString& packageName, const QString& programName, const QString& title)
{
    // The three values go in as single-quoted words, so blanks or quotes in them stay literal;
    // simplified() keeps the title on one line. set -e stops at the first failing command, and an
    // existing target ends with status 1, untouched. The launcher's name turns each character
    // outside letters, digits, "_" and "-" into "_"; the uninstaller, written through a quoted
    // heredoc so nothing expands at install time, derives the same name from its own folder.
    return QStringLiteral(
               "#!/bin/sh\n"
               "# Installs a database made with Ledora for this user: the database goes to\n"
               "# ~/.local/share/ledora-databases, a launcher to the desktop's menu. A database\n"
               "# installed there before is kept as it is.\n"
               "set -e\n"
               "name=%1\n"
               "program=%2\n"
               "title=%3\n"
               "data=\"${XDG_DATA_HOME:-$HOME/.local/share}\"\n"
               "target=\"$data/ledora-databases/$name\"\n"
               "launcher=\"$data/applications/ledora-database-$(printf '%s' \"$name\" | tr -c 'A-Za-z0-9_-' "
               "'_').desktop\"\n"
               "if [ -e \"$target\" ]; then\n"
               "    echo \"$title is installed already in $target; nothing was changed.\" >&2\n"
               "    echo \"To install it again, keep a copy of your records, then run "
               "$target/uninstall.sh.\" >&2\n"
               "    exit 1\n"
               "fi\n"
               "mkdir -p \"$data/ledora-databases\" \"$data/applications\"\n"
               "cp -R . \"$target\"\n"
               "rm -f \"$target/ledora-install.sh\"\n"
               "{\n"
               "    echo '[Desktop Entry]'\n"
               "    echo 'Type=Application'\n"
               "    echo \"Name=$title\"\n"
               "    echo 'Comment=A database made with Ledora'\n"
               "    echo \"Exec=\\\"$target/$program\\\"\"\n"
               "    echo \"Path=$target\"\n"
               "    echo 'Icon=x-office-address-book'\n"
               "    echo 'Terminal=false'\n"
               "    echo 'Categories=Office;Database;'\n"
               "} > \"$launcher\"\n"
               "cat > \"$target/uninstall.sh\" <<'END'\n"
               "#!/bin/sh\n"
               "# Removes this database, its records included, and its launcher.\n"
               "here=$(cd \"$(dirname \"$0\")\" && pwd)\n"
               "name=$(basename \"$here\")\n"
               "data=$(dirname \"$(dirname \"$here\")\")\n"
               "rm -f \"$data/applications/ledora-database-$(printf '%s' \"$name\" | tr -c 'A-Za-z0-9_-' "
               "'_').desktop\"\n"
               "rm -rf \"$here\"\n"
               "END\n"
               "chmod +x \"$target/uninstall.sh\" \"$target/$program\"\n"
               "echo \"$title is installed in $target, with a launcher in your desktop's menu.\"\n")
        .arg(shellWord(packageName), shellWord(programName), shellWord(title.simplified()));
}

} // namespace

std::optional<SelfExtractingSetup> prepareSelfExtractingSetup(const QString& programFolder,
                                                              const QString& packageName,
                                                              const QString& programName,
                                                              const QString& title, QString* why)
{
    // Looked up on the search path; without it nothing is written, and why says how to install it.
    const QString makeself = QStandardPaths::findExecutable(QStringLiteral("makeself"));
    if (makeself.isEmpty()) {
        *why =
            QStringLiteral("the program that makes it, makeself, is not installed (on Debian: sudo apt-get "
                           "install makeself).");
        return std::nullopt;
    }
    const QString package = packageFolderPath(programFolder, packageName);
    const QString installer = inFolder(package, QStringLiteral("ledora-install.sh"));
    // The script goes into the package folder itself, so the archive unpacks it beside the
    // database and runs it there.
    if (const WriteResult written = writeFileAtomically(
            package, u"ledora-install.sh", installerScript(packageName, programName, title).toUtf8());
        !written) {
        *why = written.error;
        return std::nullopt;
    }
    // Execute rights for all and read rights for group and others are added to what the file has.
    QFile::setPermissions(installer, QFile::permissions(installer) | QFile::ExeOwner | QFile::ExeGroup |
                                         QFile::ExeOther | QFile::ReadOther | QFile::ReadGroup);
    // The archive is named with ".run" here, while setupProgramPath gives the Windows setup
    // program ".exe".
    const QString setupProgram = inFolder(outputFolder(programFolder), packageName + QStringLiteral(".run"));
    // The arguments: no terminal window of its own, the folder to pack, the archive to make, its
    // label, then the command run after unpacking.
    return SelfExtractingSetup{makeself,
                               {QStringLiteral("--nox11"), QDir::toNativeSeparators(package),
                                QDir::toNativeSeparators(setupProgram), title,
                                QStringLiteral("./ledora-install.sh")},
                               setupProgram};
}

WriteResult removeSelfExtractingInstaller(const QString& programFolder, const QString& packageName)
{
    // Takes back out of the package folder the script prepareSelfExtractingSetup wrote there.
    return removeFile(packageFolderPath(programFolder, packageName), u"ledora-install.sh");
}

QString setupProgramPath(const QString& programFolder, const QString& packageName)
{
    return inFolder(outputFolder(programFolder), packageName + QStringLiteral(".exe"));
}

bool setupProgramWasMade(const QString& programFolder, const QString& packageName)
{
    // isFile, so a folder of that name does not count as a made setup program.
    return QFileInfo(setupProgramPath(programFolder, packageName)).isFile();
}

QString packageFolderPath(const QString& programFolder, const QString& packageName)
{
    return inFolder(outputFolder(programFolder), packageName);
}

QString productSite()
{
    return QStringLiteral("https://ledora.org");
}

} // namespace store

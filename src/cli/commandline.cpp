/*
 * Decides what the command line of ledora or the viewer asks for. It either runs one of the
 * table's commands or --help/--version and gives back an exit status, or it gives nullopt so that
 * main starts the windows. runFromMain creates the Qt application first; it uses a QGuiApplication
 * only for commands that draw text. It then opens stdout and stderr as a Console and dispatches
 * the arguments that follow the program's name. The commands table drives both the help text and
 * the lookup.
 */
#include "cli/commandline.h"

#include "cli/conflictscommand.h"
#include "cli/exchangecommands.h"
#include "cli/printcommand.h"
#include "store/programfolder.h"
#include "store/version.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

namespace cli {

namespace {

// A command's name on the command line, its line in the help, its entry point and whether it needs
// fonts.
struct Command
{
    const char* name;
    const char* summary;
    std::function<int(const QStringList&, const QString&, Console&)> run;
    bool drawsText = false; // needs fonts, so a QGuiApplication
};

// The order here is the order of the help's command list, and lookup takes the first matching
// name.
const Command commands[] = {
    {"export", "write a project's records as comma-separated values", runExport},
    {"import", "read records from comma-separated values into a project", runImport},
    {"print", "print a project's records into a PDF", runPrint, true},
    {"conflicts", "list the conflict copies a synchroniser left in a project", runConflicts},
};

QString ledoraHelp()
{
    QString help = QStringLiteral("Usage: ledora [COMMAND [ARGUMENTS]]\n"
                                  "\n"
                                  "Without a command, Ledora opens its windows.\n"
                                  "\n"
                                  "Commands:\n");
    for (const Command& command : commands)
        help += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(command.name), -12).arg(command.summary);
    help += QStringLiteral(
        "\n"
        "Options:\n"
        "  --help     show this help and exit\n"
        "  --version  show the version and exit\n"
        "\n"
        "Each command explains itself: ledora COMMAND --help.\n"
        "PROJECT is a project folder, or the folder name or title of a project in Projects.\n");
    return help;
}

QString viewerHelp()
{
    return QStringLiteral("Usage: vudozur [--help | --version]\n"
                          "\n"
                          "Shows the database packaged beside it, one record at a time.\n"
                          "\n"
                          "Options:\n"
                          "  --help     show this help and exit\n"
                          "  --version  show the version and exit\n");
}

// --help and --version, which both programs take.
std::optional<int> runCommonOption(const QString& argument, const QString& program, const QString& help,
                                   Console& console)
{
    if (argument == u"--help" || argument == u"-h") {
        console.print(help);
        return Success;
    }
    if (argument == u"--version") {
        console.print(QStringLiteral("%1 %2\n").arg(program, store::programVersion()));
        return Success;
    }
    return std::nullopt;
}

} // namespace

std::optional<int> runLedoraCommand(const QStringList& arguments, const QString& programFolder,
                                    Console& console)
{
    if (arguments.isEmpty())
        return std::nullopt;
    const QString& first = arguments.first();
    // --help, -h or --version in first place wins, whatever follows it.
    if (const std::optional<int> done =
            runCommonOption(first, QStringLiteral("ledora"), ledoraHelp(), console))
        return done;
    for (const Command& command : commands) {
        if (first == QLatin1String(command.name))
            return command.run(arguments.mid(1), programFolder, console);
    }
    // An unknown first argument starting with "-" is reported as an option, and anything else as a
    // command.
    if (first.startsWith(u'-'))
        return console.fail(BadUsage, QStringLiteral("unknown option %1 (see ledora --help)").arg(first));
    return console.fail(BadUsage, QStringLiteral("unknown command %1 (see ledora --help)").arg(first));
}

std::optional<int> runViewerCommand(const QStringList& arguments, Console& console)
{
    if (arguments.isEmpty())
        return std::nullopt;
    // The viewer accepts --help or --version only as its sole argument, so "--help x" fails with
    // BadUsage.
    if (const std::optional<int> done =
            runCommonOption(arguments.first(), QStringLiteral("vudozur"), viewerHelp(), console);
        done && arguments.size() == 1)
        return done;
    return console.fail(BadUsage, QStringLiteral("vudozur takes no arguments but --help or --version"));
}

namespace {

// Fonts come with a QGuiApplication, which wants a display; a command that draws text
// works without one on the offscreen platform.
std::unique_ptr<QCoreApplication> applicationFor(bool viewer, int& argc, char** argv)
{
    const bool drawsText =
        !viewer && std::any_of(std::begin(commands), std::end(commands), [&](const Command& c) {
            // argv[1] exists here because runFromMain returns before creating an application when
            // argc is 1 or less.
            return c.drawsText && qstrcmp(argv[1], c.name) == 0;
        });
    if (!drawsText)
        return std::make_unique<QCoreApplication>(argc, argv);
    // The offscreen platform is chosen only when there is no display and no platform was asked
    // for.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

std::optional<int> runFromMain(bool viewer, int argc, char** argv)
{
    if (argc <= 1)
        return std::nullopt;
    const std::unique_ptr<QCoreApplication> app = applicationFor(viewer, argc, argv);
    QFile out;
    QFile err;
    if (!out.open(stdout, QIODevice::WriteOnly) || !err.open(stderr, QIODevice::WriteOnly))
        return BadInput;
    Console console(out, err, viewer ? QStringLiteral("vudozur") : QStringLiteral("ledora"));
    // Arguments are read from QCoreApplication, after the application has been constructed from
    // argc and argv.
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return viewer ? runViewerCommand(arguments, console)
                  : runLedoraCommand(
                        arguments, store::userProgramFolder(QCoreApplication::applicationDirPath()), console);
}

} // namespace cli

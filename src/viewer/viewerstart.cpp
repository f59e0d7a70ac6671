#include "viewer/viewerstart.h"

#include "editor/recordeditor.h"
#include "shell/windowregistry.h"
#include "store/language.h"
#include "store/paths.h"
#include "store/settings.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

namespace viewer {

void useQtPluginsBesideTheProgram()
{
#ifdef Q_OS_LINUX
    // The program's own folder, before the application object can tell it.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QString plugins = store::programFile(QFileInfo(program).absolutePath(), u"Runtime\\plugins");
    if (QFileInfo(plugins).isDir())
        QCoreApplication::setLibraryPaths({plugins});
#endif
}

editor::RecordEditor* startViewer(shell::AppContext context)
{
    // Loaded once, before any window is made; every window takes its texts from it.
    context.language =
        std::make_shared<const store::LanguageTable>(store::loadLanguageTable(context.programFolder));

    // The editor is the viewer's main window, not one of the record windows it closes.
    auto* recordEditor = context.windows->obtain<editor::RecordEditor>(
        shell::WindowRegistry::Group::Designer, [&context] { return new editor::RecordEditor(context); });

    // Qt's own texts (Yes, No, OK, Cancel) in the same language, where the package has
    // them, for as long as the viewer runs.
    const QString qtTexts =
        store::qtTranslationFile(context.programFolder, store::readLanguageName(context.programFolder));
    auto* translator = new QTranslator(recordEditor);
    if (!qtTexts.isEmpty() && translator->load(qtTexts))
        QCoreApplication::installTranslator(translator);
    QObject::connect(recordEditor, &editor::RecordEditor::closed, QCoreApplication::instance(),
                     &QCoreApplication::quit, Qt::QueuedConnection);

    const std::optional<store::LastProject> last = store::readLastIni(context.programFolder);
    recordEditor->show();
    recordEditor->openProject(context.programFolder, last ? last->name : QString());
    return recordEditor;
}

} // namespace viewer

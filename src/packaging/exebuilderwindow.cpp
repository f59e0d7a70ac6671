/*
 * Builds the window that packages the project open in the designer into a standalone database in
 * the program folder's Output folder, and drives that build. The constructor lays out the widgets,
 * and open() records the project folder and title and shows the window. go() checks the language
 * and title, then builds the folder package on this thread. If an earlier build could not be
 * trashed, it asks before deleting it and builds again. In setup mode a helper program is then
 * run, and its end comes back through setupCompilerEnded or selfExtractingSetupEnded. When the
 * setup step fails, the path ends in leaveFolderPackage, so the user is still pointed to the
 * folder package.
 */
#include "packaging/exebuilderwindow.h"

#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/icons.h"
#include "shell/placement.h"
#include "shell/shell.h"
#include "shell/tiledbackground.h"
#include "store/package.h"
#include "store/packagefolder.h"
#include "store/paths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace packaging {

namespace {

// Every label made here wraps its words; a caller that needs one line, like the language caption,
// turns wrapping off afterwards.
QLabel* makeLabel(const char* objectName, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    label->setWordWrap(true);
    return label;
}

// Scales the label's own font by a quarter, so an 8-point font becomes a 10-point bold heading.
QLabel* makeHeading(const char* objectName, const QString& text, QWidget* parent)
{
    QLabel* heading = makeLabel(objectName, text, parent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    heading->setFont(font);
    heading->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    return heading;
}

// The label is fixed at the pixmap's square size: 32 by default, 24 for the pictures of the Go row
// and the progress panel.
QLabel* makePicture(const char* objectName, const char* icon, QWidget* parent, int size = 32)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(objectName));
    picture->setPixmap(shell::iconPixmap(QLatin1String(icon), size));
    picture->setFixedSize(size, size);
    return picture;
}

// A heading with its picture to the left.
QWidget* headed(QLabel* picture, QLabel* heading, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    // Zero margins keep the row's left edge in line with the column's plain labels.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    // Stretch 1 gives the heading all the width the fixed-size picture leaves.
    layout->addWidget(heading, 1);
    return row;
}

} // namespace

// The widgets are made in display order inside one vertical column. Member pointers are kept only
// for what go() reads or toggles later.
ExeBuilderWindow::ExeBuilderWindow(const shell::AppContext& context, QWidget* parent)
    : shell::Window(QStringLiteral("Form16"), parent)
    , context_(context)
{
    setWindowTitle(QStringLiteral("Compile a Windows Exe File"));
    shell::useTiledBackground(this, context_.programFolder);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(8);
    column->addWidget(headed(makePicture("Image2", "build", this),
                             makeHeading("Label7", QStringLiteral("Create a Sofware Database"), this), this));
    column->addWidget(
        makeLabel("Label3",
                  QStringLiteral("Create a Windows executable file. This solution you'll allow have "
                                 "a database independent from Ledora program."),
                  this));
    column->addSpacing(6);
    column->addWidget(headed(makePicture("Image3", "run", this),
                             makeHeading("Label1", QStringLiteral("Create a Indipendent Distribution"), this),
                             this));
    column->addWidget(buildLanguageRow());

    folderMode_ =
        new QRadioButton(QStringLiteral("Create a Executable File (For Windows and Linux Os)"), this);
    folderMode_->setObjectName(QStringLiteral("Option1"));
    // Both radio buttons have this window as their parent, so Qt's auto-exclusivity makes them one
    // group, and go() only needs to test setupMode_.
    folderMode_->setChecked(true);
    setupMode_ = new QRadioButton(QStringLiteral("Create a Executable File with automatic setup"), this);
    setupMode_->setObjectName(QStringLiteral("Option2"));
    column->addWidget(folderMode_);
    column->addWidget(setupMode_);
    withRuntime_ = new QCheckBox(
        tr("Include the Qt libraries, for computers without Qt 6 (leave out for a package of a few MB)"),
        this);
    withRuntime_->setObjectName(QStringLiteral("WithRuntime"));
    // Checked by default but shown only when the program folder has the viewer runtime; when
    // hidden it stays checked, so go() still sends withRuntime as true.
    withRuntime_->setChecked(true);
    withRuntime_->setVisible(store::hasViewerRuntime(context_.programFolder));
    column->addWidget(withRuntime_);

    auto* goRow = new QHBoxLayout;
    // buildProgressPanel also sets progressPanel_, which starts hidden at the left of the Go row.
    goRow->addWidget(buildProgressPanel());
    goRow->addStretch();
    goRow->addWidget(makePicture("Image5", "forward", this, 24));
    // Go is a clickable label, not a button; its clicked signal starts the whole build through
    // go().
    auto* go = shell::ClickLabel::link(QStringLiteral("Label5"), QStringLiteral("Go >>"), QString(),
                                       shell::ClickLabel::commandColour(), this);
    QFont bold = go->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    go->setFont(bold);
    connect(go, &shell::ClickLabel::clicked, this, &ExeBuilderWindow::go);
    // Kept so go() can hide it for the try and show it again when the user declines to delete the
    // old build.
    goLabel_ = go;
    goRow->addWidget(go);
    column->addStretch();
    column->addLayout(goRow);

    // fillLanguages uses languageBox_, which buildLanguageRow made above, so this call must stay
    // after it.
    fillLanguages();
    resize(540, 340);
    shell::fixToContent(this);
}

ExeBuilderWindow::~ExeBuilderWindow() = default;

QWidget* ExeBuilderWindow::buildLanguageRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    QLabel* caption = makeLabel("Label2", QStringLiteral("Database Language:"), row);
    caption->setWordWrap(false);
    layout->addWidget(caption);
    languageBox_ = new QComboBox(row);
    languageBox_->setObjectName(QStringLiteral("Combo1"));
    // Editable so a language can be typed, while NoInsert keeps typed text out of the list; go()
    // hands whatever text is current to store::chosenLanguage.
    languageBox_->setEditable(true);
    languageBox_->setInsertPolicy(QComboBox::NoInsert);
    languageBox_->setMinimumWidth(180);
    caption->setBuddy(languageBox_);
    layout->addWidget(languageBox_);
    layout->addStretch();
    return row;
}

QWidget* ExeBuilderWindow::buildProgressPanel()
{
    // Assigns progressPanel_ as it builds it; go() shows and repaints the panel just before the
    // build.
    progressPanel_ = new QWidget(this);
    progressPanel_->setObjectName(QStringLiteral("Picture2"));
    auto* layout = new QHBoxLayout(progressPanel_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makePicture("Image1", "build", progressPanel_, 24));
    layout->addWidget(makeLabel("Label6", QStringLiteral("Start Distribution"), progressPanel_));
    progressPanel_->hide();
    return progressPanel_;
}

// "English" first, then every file of Lang, then an empty entry that also means English.
void ExeBuilderWindow::fillLanguages()
{
    // languages_ keeps only the names from the program folder, without the added English and empty
    // entries; go() passes this list to chosenLanguage with the combo's text.
    languages_ = store::languageNames(context_.programFolder);
    languageBox_->clear();
    languageBox_->addItem(QStringLiteral("English"));
    languageBox_->addItems(languages_);
    languageBox_->addItem(QString());
    // Index 0 is the English entry added above.
    languageBox_->setCurrentIndex(0);
}

void ExeBuilderWindow::open(const QString& projectFolder, const QString& title)
{
    // Nothing is checked here; an empty title is only reported when Go is clicked.
    projectFolder_ = projectFolder;
    title_ = title;
    // Centres the window only when it is not already shown, so a second open() leaves it where the
    // user moved it.
    if (!isVisible())
        shell::centreOnScreen(this);
    show();
    raise();
    activateWindow();
}

void ExeBuilderWindow::go()
{
    // On a rejected language nothing else changes and Go stays shown, so the user can correct the
    // choice and click again.
    const std::optional<QString> language = store::chosenLanguage(languageBox_->currentText(), languages_);
    if (!language) {
        shell::showInformation(this, QStringLiteral("Language not valid."));
        return;
    }
    // Once per opening: the window is closed and opened again for another try.
    goLabel_->hide();
    // From here on, early returns leave Go hidden; only the declined deletion below shows it
    // again.
    if (title_.isEmpty()) {
        shell::showInformation(this, QStringLiteral("Before, insert a name for your Database"));
        return;
    }
    // An empty name means the title cannot become a folder name.
    const QString packageName = store::packageFolderName(title_);
    if (packageName.isEmpty()) {
        shell::showInformation(this,
                               QStringLiteral("The name of your Database cannot be used as a folder name. "
                                              "Give it another title, then try again."));
        return;
    }
    // repaint() paints the panel at once, because buildFolderPackage below runs on this thread and
    // the event loop cannot paint until it returns.
    progressPanel_->show();
    progressPanel_->repaint();
    // Shows the name chosenLanguage returned in place of the text that was typed.
    languageBox_->setEditText(*language);

    store::PackageRequest request{context_.programFolder, projectFolder_, title_, packageName, *language};
    request.withRuntime = withRuntime_->isChecked();
    // When Output cannot be emptied, the build stops before copying anything and fills notTrashed.
    // That is what the question below is built from.
    store::PackageResult package = store::buildFolderPackage(request);
    // The earlier contents of Output go to the trash; where there is none, only with the
    // user's word, and named.
    if (!package.notTrashed.isEmpty()) {
        // Each entry that could not be trashed is listed on its own line after the Output path.
        const QString question =
            QStringLiteral("The Output folder %1 holds what an earlier build made, and this system has no "
                           "trash to put it in:\r\n\r\n%2\r\n\r\nDelete it for good and build the new "
                           "package?")
                .arg(QDir::toNativeSeparators(store::outputFolder(context_.programFolder)),
                     package.notTrashed.join(QStringLiteral("\r\n")));
        // On No the window goes back to its state before Go: panel hidden, Go shown, and no
        // package built.
        if (!shell::askYesNo(this, question, QStringLiteral("Ledora"))) {
            progressPanel_->hide();
            goLabel_->show();
            return;
        }
        // The second build differs only in disposal, which lets emptying Output delete what the
        // trash could not take.
        request.disposal = store::Disposal::Delete;
        package = store::buildFolderPackage(request);
    }
    // Covers a failure of either build, the retried one included.
    if (!package.outcome) {
        reportFailure(package.outcome.error);
        return;
    }
    // Setup mode builds on the finished folder package. Its result arrives later through a
    // callback, so go() ends here without a message.
    if (setupMode_->isChecked()) {
        buildSetupProgram(packageName, package.programName, *language);
        return;
    }
    // The fixed text is passed as the tail that resultMessage joins to the Output path.
    shell::showInformation(this, resultMessage(QStringLiteral("You DataBase Name")));
    showOutputFolder();
}

void ExeBuilderWindow::buildSetupProgram(const QString& packageName, const QString& programName,
                                         const QString& language)
{
#ifndef Q_OS_WIN
    // Without the Windows setup compiler beside the program, the setup program is this
    // system's own kind.
    if (!store::hasWindowsSetupCompiler(context_.programFolder)) {
        buildSelfExtractingSetup(packageName, programName);
        return;
    }
#endif
    // The script gets the package name, the site, the program folder in native form and the
    // language. A failed write stops with a warning, and the folder package stays in Output.
    const store::SetupScriptValues values{packageName, store::productSite(),
                                          QDir::toNativeSeparators(context_.programFolder), language};
    if (const store::WriteResult script = store::writeSetupScript(context_.programFolder, values); !script) {
        reportFailure(script.error);
        return;
    }
    QString why;
    // setupCompiler fills why when it returns nothing; that reason opens the message, and the
    // folder package is offered instead.
    const std::optional<QString> compiler = store::setupCompiler(context_.programFolder, &why);
    if (!compiler) {
        leaveFolderPackage(packageName, QStringLiteral("No setup program was made: %1").arg(why));
        return;
    }
    // runProgram reports the compiler's end through the callback, so packageName is captured by
    // copy rather than through this method's reference arguments.
    context_.shell->runProgram(
        *compiler,
        {QStringLiteral("/cc"), QDir::toNativeSeparators(store::setupScriptPath(context_.programFolder))},
        this, [this, packageName](const shell::ProgramEnd& end) { setupCompilerEnded(packageName, end); });
}

// The setup program stands in Output beside the package folder it was made from, which
// goes, so Output holds the setup program alone.
void ExeBuilderWindow::setupCompilerEnded(const QString& packageName, const shell::ProgramEnd& end)
{
    // A compiler that never started gives only its error text; there is no exit code to report.
    if (!end.started) {
        leaveFolderPackage(packageName,
                           QStringLiteral("No setup program was made: the setup compiler could not "
                                          "be started on this system (%1).")
                               .arg(end.error));
        return;
    }
    const QString setupProgram = store::setupProgramPath(context_.programFolder, packageName);
    // Both a failed end and a missing setup program leave the folder package as the result; the
    // message names the exit code and the expected path.
    if (!end.succeeded() || !store::setupProgramWasMade(context_.programFolder, packageName)) {
        leaveFolderPackage(packageName,
                           QStringLiteral("No setup program was made: the setup compiler ended with code %1 "
                                          "without making %2.")
                               .arg(end.exitCode)
                               .arg(QDir::toNativeSeparators(setupProgram)));
        return;
    }
    // The package folder is removed only once the setup program is known to exist.
    if (const store::WriteResult removed = store::removeFromOutput(context_.programFolder, packageName);
        !removed) {
        reportFailure(removed.error);
        return;
    }
    shell::showInformation(this, resultMessage(QStringLiteral("You DataBase Name.exe")));
    showOutputFolder();
}

// why is filled only when nothing is returned. The setup program's path is copied into the
// callback so the file can be checked after the tool ends.
void ExeBuilderWindow::buildSelfExtractingSetup(const QString& packageName, const QString& programName)
{
    QString why;
    const std::optional<store::SelfExtractingSetup> setup =
        store::prepareSelfExtractingSetup(context_.programFolder, packageName, programName, title_, &why);
    if (!setup) {
        leaveFolderPackage(packageName, QStringLiteral("No setup program was made: %1").arg(why));
        return;
    }
    context_.shell->runProgram(
        setup->program, setup->arguments, this,
        [this, packageName, setupProgram = setup->setupProgram](const shell::ProgramEnd& end) {
            selfExtractingSetupEnded(packageName, setupProgram, end);
        });
}

// The setup program stands in Output beside the package folder, which stays for whoever
// wants the folder itself.
void ExeBuilderWindow::selfExtractingSetupEnded(const QString& packageName, const QString& setupProgram,
                                                const shell::ProgramEnd& end)
{
    // The installer helper is removed before the tool's end is looked at, so a failed removal is
    // reported even when the setup program was made.
    if (const store::WriteResult removed =
            store::removeSelfExtractingInstaller(context_.programFolder, packageName);
        !removed) {
        reportFailure(removed.error);
        return;
    }
    // Started or not picks the message: an exit code when the tool ran, its error text when it
    // could not start.
    if (!end.started || !end.succeeded() || !QFileInfo(setupProgram).isFile()) {
        leaveFolderPackage(packageName, end.started
                                            ? QStringLiteral("No setup program was made: makeself ended "
                                                             "with code %1 without making %2.")
                                                  .arg(end.exitCode)
                                                  .arg(QDir::toNativeSeparators(setupProgram))
                                            : QStringLiteral("No setup program was made: makeself could "
                                                             "not be started (%1).")
                                                  .arg(end.error));
        return;
    }
    shell::showInformation(
        this,
        QStringLiteral("Done. The setup program %1 is ready: whoever runs it gets the database in their home "
                       "folder, with a launcher in their desktop's menu.\r\n\r\nThe database folder is "
                       "in %2 as well.")
            .arg(QDir::toNativeSeparators(setupProgram),
                 QDir::toNativeSeparators(store::packageFolderPath(context_.programFolder, packageName))));
    showOutputFolder();
}

// Every setup fallback ends here: the reason is followed by the package folder's path, and Output
// is opened so the folder package can be used.
void ExeBuilderWindow::leaveFolderPackage(const QString& packageName, const QString& why)
{
    const QString package = store::packageFolderPath(context_.programFolder, packageName);
    shell::showInformation(this, why + QStringLiteral("\r\n\r\nThe database folder is ready in %1.")
                                           .arg(QDir::toNativeSeparators(package)));
    showOutputFolder();
}

// For failures that stop the build outright; unlike leaveFolderPackage, it does not open Output.
void ExeBuilderWindow::reportFailure(const QString& what)
{
    shell::showWarning(this,
                       QStringLiteral("The executable database could not be made.\r\n\r\n%1").arg(what));
}

void ExeBuilderWindow::showOutputFolder()
{
    shell::openOrTell(*context_.shell, store::outputFolder(context_.programFolder), this);
}

// tail goes to packageFolderPath in place of a package name, so the path shown ends in that text,
// for example "You DataBase Name.exe" after a setup build.
QString ExeBuilderWindow::resultMessage(const QString& tail) const
{
    return QStringLiteral(
               "Done. Operation Successfully Completed. \r\n\r\nNow open the Windows Explorer for the "
               "Database Folder (Path: %1).")
        .arg(QDir::toNativeSeparators(store::packageFolderPath(context_.programFolder, tail)));
}

} // namespace packaging

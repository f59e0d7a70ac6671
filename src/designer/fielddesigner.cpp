/*
 * Shows and edits a project's field list, one label per line, in a text box styled with the
 * project's look, beside a tool bar of style, colour, title, run, exchange and close commands. The
 * constructor builds both panels first, then wires the tool bar by looking each command up by its
 * object name. openProject points the window at a folder and fills it from Field.ini. Every
 * command that hands the project on (run, export, import, print, Ctrl+S) first writes Field.ini
 * through saveForRun, and closing writes it through saveForClose. Sizes are worked out in twips
 * from the window's outer size and turned into pixels when widgets are placed.
 */
#include "designer/fielddesigner.h"

#include "designer/generalcommands.h"
#include "editor/recordpanes.h"
#include "exchange/exportdialog.h"
#include "exchange/importwindow.h"
#include "printing/printpreview.h"
#include "shell/blockcaret.h"
#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/escapeclose.h"
#include "shell/placement.h"
#include "shell/tiledbackground.h"
#include "shell/twips.h"
#include "shell/typedtext.h"
#include "shell/windowscolour.h"
#include "store/projectfolders.h"
#include "store/records.h"
#include "store/settings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <functional>
#include <tuple>

namespace designer {

namespace {

// Twips, inside the window and inside the field panel.
constexpr int panelLeft = 60;
// The tool bar sits 60 twips down and is 600 high, so it ends at 660; the field panel starts at
// 720, leaving 60 twips between them.
constexpr int toolBarTop = 60;
constexpr int toolBarHeight = 600;
constexpr int fieldPanelTop = 720;
// From here on the offsets are counted inside the field panel: the header's 300-twip band ends at
// 360, and the field list starts 40 twips below it.
constexpr int insetLeft = 100;
constexpr int headerTop = 60;
constexpr int headerHeight = 300;
constexpr int fieldListTop = 400;

// The point size the text box uses until Field.ini supplies the project's own look.
constexpr double designFontSize = 11.25;

// Shared by the tool bar and the field panel backgrounds.
const QColor toolBarColour(224, 224, 224);

QString couldNotSave(const store::WriteResult& result)
{
    // result.error follows on a second line; both saveForRun's warning and saveForClose's question
    // start with this text.
    return QStringLiteral("The field list could not be saved.\n%1").arg(result.error);
}

// The look of the text box before Field.ini is read: the window's design.
store::ProjectLook designLook()
{
    // Only the font size is set; every other part of the look keeps ProjectLook's defaults.
    store::ProjectLook look;
    look.fontSize = designFontSize;
    return look;
}

// The field list as the text box shows it: trailing empty lines collapse into one final
// line break, so the caret waits on a fresh line; an empty list stays empty, or the
// first field typed would land on line 2.
QString fieldListText(QStringList fields)
{
    // Example: the list Name, Phone, empty, empty gives Name, a line break, Phone and a line
    // break; a list holding only empty entries gives an empty string.
    while (!fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields.isEmpty() ? QString() : fields.join(u'\n') + u'\n';
}

// Closing removes blanks at the very beginning and end of the whole text, nothing else.
QString withoutOuterBlanks(const QString& text)
{
    // Only the space character counts as a blank, so tabs and line breaks stay: two spaces, Name,
    // a line break and a space give Name and the line break. Text of spaces alone gives an empty
    // string, since first meets last.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

// "B", "U", "I", "A+", "A-": small raised buttons whose letter shows what they do.
shell::ClickLabel* styleCommand(const QString& objectName, const QString& text, const QString& toolTip,
                                QWidget* parent, const std::function<void(QFont&)>& style = {})
{
    auto* command = new shell::ClickLabel(objectName, parent);
    command->setText(text);
    command->setToolTip(toolTip);
    command->setAlignment(Qt::AlignCenter);
    command->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // A fixed 28-pixel square, counted in pixels rather than twips, so the buttons keep their size
    // whatever size the window has.
    command->setFixedSize(28, 28);
    QFont font = command->font();
    // Every letter is drawn two points larger than the default font. style then adds the bold,
    // underline or italic the letter stands for, while A+ and A- pass no style and only get the
    // larger size.
    font.setPointSizeF(font.pointSizeF() + 2);
    if (style)
        style(font);
    command->setFont(font);
    return command;
}

} // namespace

FieldDesigner::FieldDesigner(const shell::AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
    , look_(designLook())
{
    setObjectName(QStringLiteral("Form3"));
    shell::useTiledBackground(this, context_.programFolder);
    shell::closeOnEscape(this);

    // The order matters: the tool bar and field panel must exist before connectCommands looks the
    // commands up by name, and fieldList_ must exist before showLook styles it.
    toolBar_ = buildToolBar();
    buildFieldPanel();
    connectCommands();
    showLook();

    // Ledorix.ini holds the outer size of a Windows window, frame and caption included.
    const store::TwipsSize stored = store::readLedorixIni(context_.programFolder);
    // The minimum width is the tool bar row's hint plus 420 twips; the minimum height is the field
    // panel's top plus 1500 twips.
    setMinimumSize(toolBar_->minimumSizeHint().width() + shell::twipsToPixels(2 * panelLeft + 300),
                   shell::twipsToPixels(fieldPanelTop + 1500));
    // Because the minimum is set before this call, a stored size below it is raised to the
    // minimum. windowSize_ turns the stored outer size into the client size that resize takes.
    resize(windowSize_.clientPixelsFor(QSize(stored.width, stored.height)));
    // In the middle of the screen, clear of WelcomeWindow at MainWindow's place.
    shell::centreOnScreen(this);
}

FieldDesigner::~FieldDesigner() = default;

QWidget* FieldDesigner::buildToolBar()
{
    // A plain widget filled with toolBarColour. Its geometry comes from layOut, not from a layout
    // of the window.
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("Picture1"));
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, toolBarColour);
    bar->setPalette(palette);

    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    row->setSpacing(4);
    row->addWidget(styleCommand(QStringLiteral("Label3"), QStringLiteral("B"), QStringLiteral("Bold"), bar,
                                [](QFont& f) { f.setBold(true); }));
    row->addWidget(styleCommand(QStringLiteral("Label4"), QStringLiteral("U"), QStringLiteral("Underline"),
                                bar, [](QFont& f) { f.setUnderline(true); }));
    row->addWidget(styleCommand(QStringLiteral("Label5"), QStringLiteral("I"), QStringLiteral("Italic"), bar,
                                [](QFont& f) { f.setItalic(true); }));
    row->addWidget(
        styleCommand(QStringLiteral("Label7"), QStringLiteral("A+"), QStringLiteral("Text Size +"), bar));
    row->addWidget(
        styleCommand(QStringLiteral("Label6"), QStringLiteral("A-"), QStringLiteral("Text Size -"), bar));
    // Gaps of 8 pixels split the style letters, the picture commands, the Run box and the links at
    // the right.
    row->addSpacing(8);
    row->addWidget(shell::ClickLabel::picture(QStringLiteral("Image11"), QStringLiteral("palette-background"),
                                              QStringLiteral("Database Background Color"), bar));
    row->addWidget(shell::ClickLabel::picture(QStringLiteral("Image5"), QStringLiteral("palette-text"),
                                              QStringLiteral("Database Font Color"), bar));
    row->addWidget(shell::ClickLabel::picture(QStringLiteral("Image2"), QStringLiteral("title"),
                                              QStringLiteral("Title Database"), bar));
    row->addWidget(shell::ClickLabel::picture(QStringLiteral("Image8"), QStringLiteral("run"),
                                              QStringLiteral("Run Database"), bar));
    row->addWidget(
        shell::ClickLabel::picture(QStringLiteral("Image3"), QStringLiteral("build"),
                                   QStringLiteral("Create a executable Database (Windows exe file)"), bar));
    row->addSpacing(8);
    runBox_ = new QCheckBox(QStringLiteral("Run"), bar);
    runBox_->setObjectName(QStringLiteral("Check1"));
    runBox_->setToolTip(QStringLiteral("Bypass this module and run the Database"));
    row->addWidget(runBox_);
    // The stretch pushes Export, Import, Print and Close Database to the right end of the row.
    row->addStretch();
    // Each tuple holds an object name, a caption and a tool tip; these names are the ones
    // connectCommands and connectKeys look up.
    for (const auto& [name, text, toolTip] : {
             std::tuple{"ExportCsv", tr("Export"), tr("Export the records to a CSV file")},
             std::tuple{"ImportCsv", tr("Import"), tr("Import records from a CSV file")},
             std::tuple{"PrintRecords", tr("Print"), tr("Print the records, or save them as a PDF")},
         }) {
        row->addWidget(shell::ClickLabel::link(QString::fromLatin1(name), text, toolTip,
                                               shell::ClickLabel::commandColour(), bar));
    }
    row->addSpacing(8);
    row->addWidget(shell::ClickLabel::link(QStringLiteral("Label1"), QStringLiteral("Close Database"),
                                           QStringLiteral("Close this Database"),
                                           shell::ClickLabel::commandColour(), bar));
    return bar;
}

void FieldDesigner::buildFieldPanel()
{
    // Like the tool bar, the panel and its two children have no layout; layOut places them in
    // twips.
    fieldPanel_ = new QWidget(this);
    fieldPanel_->setObjectName(QStringLiteral("Picture2"));
    fieldPanel_->setAutoFillBackground(true);
    QPalette palette = fieldPanel_->palette();
    palette.setColor(QPalette::Window, toolBarColour);
    fieldPanel_->setPalette(palette);

    header_ = new QLabel(QStringLiteral("Field"), fieldPanel_);
    header_->setObjectName(QStringLiteral("Label2"));
    QFont headerFont = header_->font();
    headerFont.setBold(true);
    header_->setFont(headerFont);

    fieldList_ = new QPlainTextEdit(fieldPanel_);
    fieldList_->setObjectName(QStringLiteral("Text1"));
    fieldList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fieldList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shell::takeNoTabs(fieldList_);
    header_->setBuddy(fieldList_);
    shell::ShowBlockCaret(fieldList_);
}

shell::ClickLabel* FieldDesigner::command(const char* objectName) const
{
    // Searches all descendants by object name. It finds a command only after buildToolBar has
    // created it, and gives null for a name no child carries.
    return findChild<shell::ClickLabel*>(QString::fromLatin1(objectName));
}

void FieldDesigner::connectCommands()
{
    connect(command("Label3"), &shell::ClickLabel::clicked, this,
            [this] { changeLook([](store::ProjectLook& l) { l.bold = !l.bold; }); });
    connect(command("Label4"), &shell::ClickLabel::clicked, this,
            [this] { changeLook([](store::ProjectLook& l) { l.underline = !l.underline; }); });
    connect(command("Label5"), &shell::ClickLabel::clicked, this,
            [this] { changeLook([](store::ProjectLook& l) { l.italic = !l.italic; }); });
    connect(command("Label7"), &shell::ClickLabel::clicked, this, [this] {
        changeLook([](store::ProjectLook& l) { l.fontSize = store::steppedFontSize(l.fontSize, +1); });
    });
    connect(command("Label6"), &shell::ClickLabel::clicked, this, [this] {
        changeLook([](store::ProjectLook& l) { l.fontSize = store::steppedFontSize(l.fontSize, -1); });
    });
    // The colour commands pick no colour here. They ask for the palette, and the chosen colour
    // comes back through applyColour.
    connect(command("Image11"), &shell::ClickLabel::clicked, this,
            [this] { emit colourPaletteRequested(ColourPart::Background); });
    connect(command("Image5"), &shell::ClickLabel::clicked, this,
            [this] { emit colourPaletteRequested(ColourPart::Text); });
    connect(command("Image2"), &shell::ClickLabel::clicked, this, &FieldDesigner::retitle);
    connect(command("Image8"), &shell::ClickLabel::clicked, this, &FieldDesigner::run);
    connect(command("Image3"), &shell::ClickLabel::clicked, this, &FieldDesigner::executableBuilderRequested);
    connect(command("ExportCsv"), &shell::ClickLabel::clicked, this, &FieldDesigner::exportRecords);
    connect(command("ImportCsv"), &shell::ClickLabel::clicked, this, &FieldDesigner::importRecords);
    connect(command("PrintRecords"), &shell::ClickLabel::clicked, this, &FieldDesigner::printRecords);
    connect(command("Label1"), &shell::ClickLabel::clicked, this, &QWidget::close);
    // clicked fires only when the user clicks, not on setChecked. So the unticking done in
    // runTickChanged and untickRun does not call back into this slot.
    connect(runBox_, &QCheckBox::clicked, this, &FieldDesigner::runTickChanged);
    connectKeys();
}

// The conventional keys of a document window; the record editor keeps its function keys.
void FieldDesigner::connectKeys()
{
    // Ctrl+W, F5 and the platform's print key are attached to the Close Database, Run and Print
    // commands themselves.
    command("Label1")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    command("Image8")->setShortcut(QKeySequence(Qt::Key_F5));
    command("PrintRecords")->setShortcut(QKeySequence::Print);
    // Ctrl+S saves only once a project is open. saveForRun already warns when it fails, so its
    // result is dropped.
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, [this] {
        if (hasProject_)
            (void)saveForRun();
    });
    // Ctrl+Q does nothing here but emit quitRequested.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this,
            &FieldDesigner::quitRequested);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { openOfflineHelp(context_, this); });
}

void FieldDesigner::openProject(const QString& projectFolder, const QString& name)
{
    // An empty folder closes the window at once. With hasProject_ false, closeEvent then skips
    // Field.ini and writes only the window size.
    folder_ = projectFolder;
    hasProject_ = !folder_.isEmpty();
    if (!hasProject_) {
        close();
        return;
    }
    // name wins over the folder's name, and a title stored in Field.ini wins over both once
    // loadProjectFiles reads it.
    title_ = name.isEmpty() ? store::folderNameOf(folder_) : name;
    loadProjectFiles();
    // With the stored Run flag set, the box is ticked without emitting clicked, and the project
    // goes straight to the record editor while this window hides.
    if (store::readRunFlag(folder_)) {
        runBox_->setChecked(true);
        run();
    }
}

// The field list as the window shows it is what the table's columns are named after.
void FieldDesigner::exportRecords()
{
    if (!saveForRun())
        return;
    exchange::ExportDialog dialog(folder_, title_, this);
    dialog.exec();
}

void FieldDesigner::importRecords()
{
    // The save comes before the file dialog, so even a cancelled import has already written
    // Field.ini.
    if (!saveForRun())
        return;
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Import from CSV"), QDir::homePath(),
                                     tr("Comma-separated values (*.csv *.txt);;All files (*)"));
    if (file.isEmpty())
        return;
    // The import window is modal and lives only for the length of this call.
    exchange::ImportWindow window(context_.programFolder, folder_, this);
    window.showTable(file);
    window.exec();
}

void FieldDesigner::printRecords()
{
    if (!saveForRun())
        return;
    // Every record of the project is handed to the preview by its number.
    printing::showPrintPreview(this, folder_, store::recordNumbers(folder_));
}

QString FieldDesigner::projectFolder() const
{
    return folder_;
}

QString FieldDesigner::title() const
{
    return title_;
}

bool FieldDesigner::runTicked() const
{
    return runBox_->isChecked();
}

void FieldDesigner::loadProjectFiles()
{
    // start holds the design look and is handed to readFieldIni with the folder; the look that
    // comes back replaces look_ whole.
    store::FieldIni start;
    start.look = designLook();
    const store::FieldIni ini = store::readFieldIni(folder_, start);
    // Without a stored title, title_ keeps what openProject chose.
    if (ini.title)
        title_ = *ini.title;
    look_ = ini.look;
    setWindowTitle(title_);
    showLook();

    // Moving to the end puts the caret after fieldListText's final line break, which is the start
    // of a fresh empty line.
    fieldList_->setPlainText(fieldListText(ini.fields));
    fieldList_->moveCursor(QTextCursor::End);
}

store::WriteResult FieldDesigner::writeFieldIni(SaveForm form) const
{
    const QString text = fieldList_->toPlainText();
    // title_ and look_ go out as they stand, so a changed title, style or colour is saved together
    // with the list.
    return store::writeFieldIni(folder_, title_, look_,
                                form == SaveForm::Close ? withoutOuterBlanks(text) : text);
}

bool FieldDesigner::saveForRun()
{
    const store::WriteResult saved = writeFieldIni(SaveForm::Run);
    // A WriteResult tests true on success. The warning carries its error text, and ok is what the
    // caller gets back.
    if (!saved)
        shell::showWarning(this, couldNotSave(saved));
    return saved.ok;
}

// Closing anyway drops what was typed, so the user decides.
bool FieldDesigner::saveForClose()
{
    const store::WriteResult saved = writeFieldIni(SaveForm::Close);
    // True when Field.ini was written, or when it was not and the user answers yes. A no keeps the
    // window open with the typed text still in it.
    return saved ||
           shell::askYesNo(this, couldNotSave(saved) + QStringLiteral("\n\nClose the database anyway?"),
                           QStringLiteral("Ledora"));
}

void FieldDesigner::run()
{
    // Nothing runs if Field.ini cannot be written. The window then hides instead of closing, so
    // its state stays for returnFromRecordEditor to show again.
    if (!saveForRun())
        return;
    emit runRequested(folder_, title_);
    hide();
}

void FieldDesigner::runTickChanged(bool ticked)
{
    if (ticked) {
        // The reload below reads the files again: what was typed is saved first.
        if (!saveForRun()) {
            // Unticking from code emits no clicked, so this does not re-enter; the Run flag on
            // disk is left untouched.
            runBox_->setChecked(false);
            return;
        }
    }
    // A flag that cannot be written is reported, but that does not stop the reload and the run.
    if (const store::WriteResult written = store::writeRunFlag(folder_, ticked); !written)
        shell::showWarning(this,
                           QStringLiteral("The Run setting could not be saved.\n%1").arg(written.error));
    if (ticked) {
        // Reloading picks up what was just saved, and run saves once more before it emits
        // runRequested.
        loadProjectFiles();
        run();
    }
}

void FieldDesigner::untickRun()
{
    // setChecked emits no clicked, so runTickChanged is called by hand to write the cleared flag.
    runBox_->setChecked(false);
    runTickChanged(false);
}

void FieldDesigner::returnFromRecordEditor()
{
    // With Run ticked, closing saves Field.ini through closeEvent. Otherwise the window is shown,
    // brought forward and given keyboard focus in the list.
    if (runTicked()) {
        close();
        return;
    }
    show();
    raise();
    focusFieldList();
}

void FieldDesigner::retitle()
{
    const std::optional<QString> answer =
        shell::askText(this, QStringLiteral("Input new title:"), QStringLiteral("Title Database"), title_);
    // Cancelling, or entering an empty title, leaves everything as it was.
    if (!answer || answer->isEmpty())
        return;
    const QString oldTitle = title_;
    // title_ changes before close() so that closeEvent writes Field.ini under the new title.
    title_ = *answer;
    setWindowTitle(title_);
    // Closing saves Field.ini under the new title; the folder follows only then.
    if (close()) {
        // close() returns true only when closeEvent accepted. Both titles then go out so the
        // folder can be renamed after this window is gone.
        emit renameRequested(folder_, oldTitle, title_);
        return;
    }
    // When closing was refused, the old title comes back and no rename is asked for.
    title_ = oldTitle;
    setWindowTitle(title_);
}

void FieldDesigner::applyColour(ColourPart part, const QColor& colour)
{
    // The colour is kept in look_ as a Windows RGB value; it reaches Field.ini only at the next
    // save.
    if (part == ColourPart::Background)
        look_.background = shell::windowsRgbFromColour(colour);
    else
        look_.textColour = shell::windowsRgbFromColour(colour);
    showLook();
}

void FieldDesigner::focusFieldList()
{
    activateWindow();
    fieldList_->setFocus();
}

void FieldDesigner::changeLook(void (*change)(store::ProjectLook&))
{
    // Any captureless lambda converts to this function pointer. After the change, the preview
    // follows and focus returns to the list, so a click on a style command does not leave the list
    // without the keyboard.
    change(look_);
    showLook();
    fieldList_->setFocus();
}

void FieldDesigner::showLook()
{
    // look_ changes only in the constructor, loadProjectFiles, changeLook and applyColour; every
    // visible effect of it goes through here.
    editor::applyLook(fieldList_, look_);
}

void FieldDesigner::closeEvent(QCloseEvent* event)
{
    // Without a project nothing is saved. With one, a failed save that the user does not accept
    // ignores the event, and close() then returns false.
    if (hasProject_ && !saveForClose()) {
        event->ignore();
        return;
    }
    // The window size is a convenience; a settings file that cannot be written keeps
    // nobody from closing.
    const QSize outer = outerSizeTwips();
    // The outer size in twips goes to Ledorix.ini in the program folder, the form the constructor
    // reads back.
    [[maybe_unused]] const store::WriteResult sizeKept =
        store::writeLedorixIni(context_.programFolder, {outer.width(), outer.height()});
    event->accept();
    // closed is emitted only after the close was accepted.
    emit closed();
}

void FieldDesigner::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // layOut runs on every resize, the first one included, so the panels always follow the
    // window's size.
    layOut();
}

QSize FieldDesigner::outerSizeTwips() const
{
    // size() is the client size in pixels; windowSize_ turns it into the outer size in twips.
    return windowSize_.outerTwipsOf(size());
}

// The rules count the outer size in twips; a size a rule would make empty keeps the
// panel as it was.
void FieldDesigner::layOut()
{
    // Example: an outer size of 8000 by 6000 twips gives a tool bar and panel 7650 wide, a panel
    // 4400 high, a header and list 7450 wide, and a list 3900 high.
    const QSize outer = outerSizeTwips();
    const int toolBarWidth = outer.width() - 350;
    const int fieldPanelHeight = outer.height() - 1600;
    const int fieldListWidth = toolBarWidth - 200;
    const int fieldListHeight = fieldPanelHeight - 500;
    const int headerWidth = toolBarWidth - 200;

    // A width or height of zero or less leaves that widget where it was. At an outer height of
    // 2000 the panel gets 400, but the list would get -100, so only the list keeps its old place.
    const auto place = [](QWidget* widget, int left, int top, int width, int height) {
        if (width > 0 && height > 0)
            widget->setGeometry(shell::twipsToPixels(QRect(left, top, width, height)));
    };
    place(toolBar_, panelLeft, toolBarTop, toolBarWidth, toolBarHeight);
    place(fieldPanel_, panelLeft, fieldPanelTop, toolBarWidth, fieldPanelHeight);
    place(header_, insetLeft, headerTop, headerWidth, headerHeight);
    place(fieldList_, insetLeft, fieldListTop, fieldListWidth, fieldListHeight);
    // Focus returns to the list after every layout.
    fieldList_->setFocus();
}

} // namespace designer

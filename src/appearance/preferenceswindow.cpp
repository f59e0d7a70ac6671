/*
 * Lets the user pick the desktop picture. A read-only field shows the choice read from the program
 * folder. "Default..." puts back DeskTop.jpg, and "Change..." opens a DesktopImagePicker whose
 * desktopPictureChosen signal feeds setChoice. While the picker is open this window is disabled,
 * and the picker's closed signal enables it again. Closing this window closes the picker and
 * writes the shown choice with store::writeThemePicture, with a warning when that fails.
 */
#include "appearance/preferenceswindow.h"

#include "appearance/desktopimagepicker.h"
#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/placement.h"
#include "shell/tiledbackground.h"
#include "shell/twips.h"
#include "shell/windowregistry.h"
#include "store/pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace appearance {

namespace {

constexpr QSize defaultSizeTwips(5400, 1920);
const QColor panelGrey(224, 224, 224);

} // namespace

PreferencesWindow::PreferencesWindow(const shell::AppContext& context, QWidget* parent)
    : shell::Window(QStringLiteral("Form11"), parent)
    , context_(context)
{
    setWindowTitle(QStringLiteral("Preferences"));
    QPalette grey = palette();
    grey.setColor(QPalette::Window, panelGrey);
    setPalette(grey);
    setAutoFillBackground(true);
    shell::useTiledBackground(this, context_.programFolder);
    buildControls();
    resize(shell::twipsToPixels(defaultSizeTwips));
    shell::fixToContent(this);

    // loaded_ turns true only after this first setChoice. A stored choice other than DeskTop.jpg
    // therefore fills the field without the notice about closing the window.
    setChoice(store::readDesktopPictureChoice(context_.programFolder));
    loaded_ = true;
}

PreferencesWindow::~PreferencesWindow() = default;

void PreferencesWindow::buildControls()
{
    auto* caption = new QLabel(QStringLiteral("Desktop Image"), this);
    caption->setObjectName(QStringLiteral("Label1"));
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);

    // Changed only through the two commands, so each change tells the user once.
    choice_ = new QLineEdit(QStringLiteral("DeskTop.jpg"), this);
    choice_->setObjectName(QStringLiteral("Text1"));
    choice_->setReadOnly(true);
    caption->setBuddy(choice_);
    // textChanged fires for every change, including the one made while loading; loaded_ keeps that
    // first one silent.
    connect(choice_, &QLineEdit::textChanged, this, [this] {
        if (loaded_)
            shell::showInformation(
                this, QStringLiteral("You must close 'preferences window' for the changes to take effect."));
    });

    auto* change = shell::ClickLabel::link(QStringLiteral("Label3"), QStringLiteral("Change..."), QString(),
                                           shell::ClickLabel::commandColour(), this);
    auto* reset = shell::ClickLabel::link(QStringLiteral("Label2"), QStringLiteral("Default..."), QString(),
                                          shell::ClickLabel::commandColour(), this);
    connect(change, &shell::ClickLabel::clicked, this, &PreferencesWindow::openPicker);
    // If DeskTop.jpg is already shown, setChoice leaves the field alone and no notice appears.
    connect(reset, &shell::ClickLabel::clicked, this, [this] { setChoice(QStringLiteral("DeskTop.jpg")); });

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    commands->addWidget(change);
    commands->addSpacing(16);
    commands->addWidget(reset);
    auto* column = new QVBoxLayout(this);
    column->addWidget(caption);
    column->addWidget(choice_);
    column->addLayout(commands);
    column->addStretch();
}

QString PreferencesWindow::choice() const
{
    return choice_->text();
}

// Only a different value reaches the field, so choosing the picture already shown raises no
// textChanged and no notice.
void PreferencesWindow::setChoice(const QString& choice)
{
    if (choice != choice_->text())
        choice_->setText(choice);
}

// The picker starts in the program's DeskTop folder; this window waits until it closes
// and then takes the keyboard back.
void PreferencesWindow::openPicker()
{
    // The factory builds a picker only when the registry calls it. The connections are made there,
    // once for each picker built.
    auto* picker = context_.windows->obtain<DesktopImagePicker>(
        shell::WindowRegistry::Group::Designer, std::function<DesktopImagePicker*()>([this] {
            auto* made = new DesktopImagePicker(context_);
            connect(made, &DesktopImagePicker::desktopPictureChosen, this, &PreferencesWindow::setChoice);
            connect(made, &DesktopImagePicker::closed, this, [this] {
                // Undoes the setEnabled(false) at the end of openPicker and gives this window the
                // keyboard again.
                setEnabled(true);
                activateWindow();
            });
            return made;
        }));
    // Sets desktop-picture mode on every opening, so a choice leaves through desktopPictureChosen
    // and not as a record photo.
    picker->chooseDesktopPicture();
    shell::placeBeside(picker, this);
    picker->show();
    picker->raise();
    picker->activateWindow();
    // If the DeskTop folder cannot be read, showFolder returns false and the picker keeps the
    // listing it already had.
    picker->showFolder(store::desktopPictureFolder(context_.programFolder));
    setEnabled(false);
}

void PreferencesWindow::closing()
{
    // An open picker closes along with this window.
    if (auto* picker = context_.windows->find<DesktopImagePicker>())
        picker->close();
    const store::WriteResult saved = store::writeThemePicture(context_.programFolder, choice());
    // A failed write only warns; closing goes ahead with the field's text unsaved.
    if (!saved)
        shell::showWarning(this, tr("The desktop picture could not be saved; the backdrop keeps the "
                                    "picture it had.\n\n%1")
                                     .arg(saved.error));
}

} // namespace appearance

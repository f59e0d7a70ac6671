/*
 * Shows the record's web links as a list of titles, with each link's address in its item, and
 * edits them in a panel that takes the list's place. The list widget is the only store of the
 * links: load() fills it from the file, and links() reads it back for save() and unsavedText().
 * Editing takes the item out of the list, and storing puts it back at the end. position_ remembers
 * which row to select afterwards. The keyboard commands act only while the list is shown, and
 * Return or Enter first goes to a focused command label.
 */
#include "attachments/linkswindow.h"

#include "shell/clicklabel.h"
#include "shell/dialogs.h"
#include "shell/shell.h"
#include "shell/twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace attachments {

namespace {

// Twips.
constexpr QSize defaultOuterSize{7200, 5400};
constexpr int margin = 120;
constexpr int buttonSize = 480;

// The item text is the title and this role holds the address, so the list alone carries whole
// links.
constexpr int addressRole = Qt::UserRole;

// A bare "www." address is a web page; anything else goes to the desktop as typed.
QString openableTarget(const QString& address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return QStringLiteral("http://") + trimmed;
    return trimmed;
}

QLabel* makeCaption(const QString& objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

LinksWindow::LinksWindow(const shell::AppContext& context, QWidget* parent)
    : RecordFileWindow(context, QStringLiteral("Form13"), defaultOuterSize, parent)
{
    // Both builders must run before the layout, because they create listPanel_, list_ and
    // editPanel_.
    buildListPanel();
    buildEditPanel();

    const int marginPixels = shell::twipsToPixels(margin);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(marginPixels, marginPixels, marginPixels, marginPixels);
    layout->setSpacing(marginPixels);
    layout->addWidget(listPanel_);
    layout->addWidget(list_, 1);
    layout->addWidget(editPanel_, 1);

    // F2 to F5 and Return or Enter only reach their commands while the list is shown, as
    // onListKey() checks.
    onListKey(Qt::Key_F2, &LinksWindow::newLink);
    onListKey(Qt::Key_F3, &LinksWindow::editLink);
    onListKey(Qt::Key_F4, &LinksWindow::deleteLink);
    onListKey(Qt::Key_F5, &LinksWindow::openLink);
    onListKey(Qt::Key_Return, &LinksWindow::openLink);
    onListKey(Qt::Key_Enter, &LinksWindow::openLink);

    showMode(Mode::List);
    applyInterfaceTexts();
}

void LinksWindow::buildListPanel()
{
    listPanel_ = makePanel(QStringLiteral("Picture1"), this);
    auto* buttons = new QHBoxLayout(listPanel_);
    // Each button is a 480-twip picture label that runs its command when clicked.
    const auto addButton = [this, buttons](const char* objectName, const char* icon,
                                           void (LinksWindow::*command)()) {
        auto* button = shell::ClickLabel::picture(QString::fromLatin1(objectName), QString::fromLatin1(icon),
                                                  QString(), listPanel_, shell::twipsToPixels(buttonSize));
        connect(button, &shell::ClickLabel::clicked, this, command);
        buttons->addWidget(button);
        return button;
    };
    newButton_ = addButton("Image2", "linknew", &LinksWindow::newLink);
    editButton_ = addButton("Image1", "linkedit", &LinksWindow::editLink);
    deleteButton_ = addButton("Image3", "linkdelete", &LinksWindow::deleteLink);
    exploreButton_ = addButton("Image4", "linkopen", &LinksWindow::openLink);
    buttons->addStretch();

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->viewport()->setCursor(Qt::PointingHandCursor);
    // The row is -1 when the list empties or loses its current item. position_ keeps the last real
    // row, but the tooltip follows the current link's address.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            position_ = row;
        list_->setToolTip(row >= 0 ? list_->item(row)->data(addressRole).toString() : QString());
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, &LinksWindow::openLink);
}

void LinksWindow::buildEditPanel()
{
    editPanel_ = makePanel(QStringLiteral("Picture2"), this);
    titleCaption_ = makeCaption(QStringLiteral("Label6"), editPanel_);
    title_ = new QLineEdit(editPanel_);
    title_->setObjectName(QStringLiteral("Text1"));
    addressCaption_ = makeCaption(QStringLiteral("Label1"), editPanel_);
    address_ = new QLineEdit(editPanel_);
    address_->setObjectName(QStringLiteral("Text2"));
    // A caption's shortcut key, when its text has one, moves focus to the field beside it.
    titleCaption_->setBuddy(title_);
    addressCaption_->setBuddy(address_);

    const auto makeCommand = [this](const char* objectName, void (LinksWindow::*command)()) {
        auto* label = shell::ClickLabel::link(QString::fromLatin1(objectName), QString(), QString(),
                                              shell::ClickLabel::commandColour(), editPanel_);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        connect(label, &shell::ClickLabel::clicked, this, command);
        return label;
    };
    saveLink_ = makeCommand("Label5", &LinksWindow::storeEditedLink);
    cancelLink_ = makeCommand("Label2", &LinksWindow::cancelEditing);
    // Refresh runs the same store as Save. showMode() shows Refresh only while an existing link is
    // edited, and Save and Cancel otherwise.
    refreshLink_ = makeCommand("Label3", &LinksWindow::storeEditedLink);
    auto* commands = new QHBoxLayout;
    commands->setSpacing(shell::twipsToPixels(2 * margin));
    commands->addWidget(saveLink_);
    commands->addWidget(cancelLink_);
    commands->addWidget(refreshLink_);
    commands->addStretch();

    noteCaption_ = makeCaption(QStringLiteral("Label8"), editPanel_);
    cancelHint_ = makeCaption(QStringLiteral("Label7"), editPanel_);
    escapeHint_ = makeCaption(QStringLiteral("Label4"), editPanel_);
    cancelHint_->setWordWrap(true);
    escapeHint_->setWordWrap(true);

    auto* grid = new QGridLayout(editPanel_);
    grid->addWidget(titleCaption_, 0, 0);
    grid->addWidget(title_, 0, 1);
    grid->addWidget(addressCaption_, 1, 0);
    grid->addWidget(address_, 1, 1);
    grid->addLayout(commands, 2, 1);
    grid->addWidget(noteCaption_, 3, 0, Qt::AlignTop);
    grid->addWidget(cancelHint_, 3, 1);
    grid->addWidget(escapeHint_, 4, 1);
    // Row 3 is kept tall enough for the wrapped hint, and row 5 takes the spare height.
    grid->setRowMinimumHeight(3, shell::twipsToPixels(4 * margin));
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(1, 1);
}

// The commands of the list: the edit panel has its own keys, and a command there would
// throw away the link being typed.
void LinksWindow::onListKey(Qt::Key key, void (LinksWindow::*command)())
{
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    // The shortcut fires anywhere in the window, the edit panel included, which is why the mode is
    // checked below.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this, command, key] {
        const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
        // When a command label has focus, Return or Enter is handed to it first, so the key runs
        // that command rather than opening a link.
        if (isReturn && shell::ClickLabel::activateFocused(this))
            return;
        if (mode_ == Mode::List)
            (this->*command)();
    });
}

void LinksWindow::applyInterfaceTexts()
{
    const shell::AppContext& texts = context();
    setWindowTitle(texts.text(24, QStringLiteral("Web Links Managment")));
    list_->setAccessibleName(windowTitle());
    newButton_->setToolTip(texts.text(25, QStringLiteral("F2 - New Link")));
    editButton_->setToolTip(texts.text(26, QStringLiteral("F3 - Edit Link")));
    deleteButton_->setToolTip(texts.text(27, QStringLiteral("F4 - Delete Link")));
    exploreButton_->setToolTip(texts.text(28, QStringLiteral("F5 - Explore Link")));
    titleCaption_->setText(texts.text(32, QStringLiteral("Title Web Page:")));
    addressCaption_->setText(texts.text(33, QStringLiteral("Url Web Page:")));
    // ledora repeats the address caption here; the viewer's own text is "Note:".
    noteCaption_->setText(
        texts.text(34, texts.isViewer() ? QStringLiteral("Note:") : QStringLiteral("Url Web Page:")));
    escapeHint_->setText(
        texts.text(35, QStringLiteral("You could use ESC on keyboard to save or to refresh.")));
    cancelHint_->setText(texts.text(36, QStringLiteral("Press Cancel with mouse to close without save.")));
    saveLink_->setText(texts.text(37, QStringLiteral("Save")));
    cancelLink_->setText(texts.text(38, QStringLiteral("Cancel")));
    refreshLink_->setText(texts.text(39, QStringLiteral("Refresh")));
}

void LinksWindow::applyLook(const shell::RecordLook& look)
{
    paintWindow(this, look);
    paintBox(list_, look);
}

store::LoadedText LinksWindow::loadFile() const
{
    return store::loadLinks(projectFolder(), record());
}

void LinksWindow::load()
{
    // All rows in one insertion: a row at a time, the list lays itself out again for
    // each, which takes seconds for a few thousand links.
    const QList<store::Link> links = store::linksIn(loaded());
    QStringList titles;
    titles.reserve(links.size());
    for (const store::Link& link : links)
        titles.append(link.title);
    list_->clear();
    list_->addItems(titles);
    // The addresses are set after the one bulk insertion, and row i holds links[i].
    for (int row = 0; row < links.size(); ++row)
        list_->item(row)->setData(addressRole, links[row].address);
    position_ = 0;
    // With no links, selectRow() leaves nothing selected.
    selectRow(0);
    list_->setFocus();
}

// A link under edit or being typed is stored first, as Escape would: closing never
// loses it.
store::SaveOutcome LinksWindow::save()
{
    if (mode_ != Mode::List)
        storeEditedLink();
    // The links go out in list order, with an edited link at its new place at the end.
    return store::saveLinks(projectFolder(), record(), links(), loaded());
}

// Only the list and opening a link stay: nothing the window could not put back.
void LinksWindow::setReadOnly()
{
    for (QWidget* command : {static_cast<QWidget*>(newButton_), static_cast<QWidget*>(editButton_),
                             static_cast<QWidget*>(deleteButton_)})
        command->setEnabled(false);
    // The flag is needed as well, because the F2 to F4 shortcuts still reach the commands of the
    // disabled buttons.
    readOnly_ = true;
}

QString LinksWindow::unsavedText() const
{
    // One line per link, as "title <address>".
    QStringList lines;
    for (const store::Link& link : links())
        lines.append(QStringLiteral("%1 <%2>").arg(link.title, link.address));
    return lines.join(u'\n');
}

void LinksWindow::escape()
{
    // Escape closes the window only from the list. While editing, it stores the link instead.
    if (mode_ == Mode::List)
        close();
    else
        storeEditedLink();
}

void LinksWindow::newLink()
{
    if (readOnly_)
        return;
    title_->clear();
    address_->clear();
    showMode(Mode::NewLink);
    title_->setFocus();
}

// The link leaves the list while it is edited and comes back at its end.
void LinksWindow::editLink()
{
    if (readOnly_)
        return;
    const std::optional<store::Link> link = selectedLink();
    if (!link) {
        tellNoLinkSelected();
        return;
    }
    title_->setText(link->title);
    address_->setText(link->address);
    // selectedLink() succeeded, so there is a current, selected item at this row.
    const int row = list_->currentRow();
    {
        // The blocker keeps currentRowChanged from moving position_ and the tooltip while the item
        // goes.
        const QSignalBlocker quiet(list_);
        delete list_->takeItem(row);
    }
    // When the link is stored, this row is selected again and now holds the next link. Editing row
    // 2 of 5 leaves 4 rows, puts the link at row 4 and selects row 2.
    position_ = row;
    showMode(Mode::EditLink);
    title_->setFocus();
    // Typing goes on after the title rather than replacing it.
    title_->end(false);
}

void LinksWindow::deleteLink()
{
    if (readOnly_)
        return;
    const std::optional<store::Link> link = selectedLink();
    if (!link) {
        tellNoLinkSelected();
        return;
    }
    const shell::AppContext& texts = context();
    if (!shell::askYesNo(this, texts.text(29, QStringLiteral("Delete ")) + link->title + u'?',
                         texts.text(30, QStringLiteral("Delete Record"))))
        return;
    const int row = list_->currentRow();
    {
        const QSignalBlocker quiet(list_);
        delete list_->takeItem(row);
    }
    position_ = row;
    // The row that took the deleted link's place is selected. Deleting row 4 of 5 leaves rows 0 to
    // 3, so nothing is selected.
    selectRow(position_);
    list_->setFocus();
}

// Only web addresses, documents and folders open; a link never starts a program.
void LinksWindow::openLink()
{
    const std::optional<store::Link> link = selectedLink();
    if (!link) {
        tellNoLinkSelected();
        return;
    }
    // The completed target is checked and opened, but the warnings quote the address as it was
    // typed.
    const QString target = openableTarget(link->address);
    if (!shell::isSafeToOpen(target)) {
        shell::showWarning(this, tr("This link is not opened: it is neither a web address (http, https, ftp, "
                                    "mailto) nor a document or folder that exists. A link never starts a "
                                    "program.\n\n%1")
                                     .arg(link->address));
        return;
    }
    // A false return from the shell opener means nothing could open the target.
    if (!context().shell->OpenWithShell(target))
        shell::showWarning(this, tr("No program could be found to open this link.\n\n%1").arg(link->address));
}

// A link without a title or an address is dropped.
void LinksWindow::storeEditedLink()
{
    const QString title = title_->text();
    const QString address = address_->text();
    // A link edited down to an empty title or address is therefore gone from the list for good.
    if (!title.isEmpty() && !address.isEmpty())
        appendLink({store::storableTitle(title), store::storableAddress(address)});
    showMode(Mode::List);
    // For a new link, position_ is the last row selected before typing, so that row is selected
    // again.
    selectRow(position_);
    list_->setFocus();
}

void LinksWindow::cancelEditing()
{
    // Cancel is visible only while a new link is typed, and then nothing has been taken out of the
    // list.
    showMode(Mode::List);
    list_->setFocus();
}

void LinksWindow::showMode(Mode mode)
{
    mode_ = mode;
    // The list and its buttons show only in list mode, and the edit panel shows in the two other
    // modes.
    const bool listing = mode == Mode::List;
    editPanel_->setVisible(!listing);
    listPanel_->setVisible(listing);
    list_->setVisible(listing);
    saveLink_->setVisible(mode != Mode::EditLink);
    cancelLink_->setVisible(mode != Mode::EditLink);
    refreshLink_->setVisible(mode == Mode::EditLink);
}

void LinksWindow::appendLink(const store::Link& link)
{
    // Giving the list as parent adds the item as its last row.
    auto* item = new QListWidgetItem(link.title, list_);
    item->setData(addressRole, link.address);
}

// A row past the end (the last link was deleted) leaves nothing selected.
void LinksWindow::selectRow(int row)
{
    if (row >= 0 && row < list_->count()) {
        list_->setCurrentRow(row);
        list_->setToolTip(list_->item(row)->data(addressRole).toString());
    } else {
        list_->setCurrentRow(-1);
        list_->setToolTip(QString());
    }
}

std::optional<store::Link> LinksWindow::selectedLink() const
{
    const QListWidgetItem* item = list_->currentItem();
    // A current item that is not selected, or one with an empty title, counts as no link selected.
    if (!item || !item->isSelected() || item->text().isEmpty())
        return std::nullopt;
    return store::Link{item->text(), item->data(addressRole).toString()};
}

QList<store::Link> LinksWindow::links() const
{
    // The links come out in the list's row order.
    QList<store::Link> all;
    all.reserve(list_->count());
    for (int row = 0; row < list_->count(); ++row)
        all.append({list_->item(row)->text(), list_->item(row)->data(addressRole).toString()});
    return all;
}

void LinksWindow::tellNoLinkSelected()
{
    shell::showInformation(this, context().text(31, QStringLiteral("No link selected.")));
}

} // namespace attachments

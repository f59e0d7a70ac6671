/*
 * Builds a fixed-size window from a drawn banner, three coloured steps and a column of command
 * links. A left click on the window's own background, and each of the Website, Help and About
 * commands, moves it back to home_ and raises it. Banner and command panel stop mouse propagation,
 * so their clicks never reach that background handler. "Close" only forwards
 * closeProjectRequested, and closing the window reports its top-left corner through closedAt.
 * home_ stays at the origin until setHomePosition is called.
 */
#include "designer/welcomewindow.h"

#include "designer/desktopbackdrop.h"
#include "designer/generalcommands.h"
#include "shell/clicklabel.h"
#include "shell/placement.h"

#include <QCloseEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace designer {

namespace {

// One instruction step: Latin-1 text and the colour it is shown in.
struct Step
{
    const char* text;
    QColor colour;
};
const Step steps[] = {
    {"1.Choose background  and text color.", QColor(192, 0, 0)},
    {"2.Input your fields.", QColor(0, 0, 255)},
    {"3.Run the Database and good job.", QColor(0, 128, 0)},
};

// The banner: the product name on a blue band, drawn here rather than shipped as art.
QPixmap bannerPicture()
{
    const QSize size(150, 56);
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, size.width(), size.height());
    band.setColorAt(0, QColor(20, 40, 120));
    band.setColorAt(1, QColor(30, 140, 170));
    QPainterPath shape;
    // Inset by half a pixel and one pixel smaller, so the antialiased edge of the rounded band
    // stays inside the 150x56 pixmap.
    shape.addRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 8, 8);
    painter.fillPath(shape, band);

    QFont name(QStringLiteral("Verdana"));
    name.setPixelSize(24);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(QColor(255, 220, 0));
    // The name takes the band from y 4 to 36, and the motto takes y 34 to 50 below it.
    painter.drawText(QRect(0, 4, size.width(), 32), Qt::AlignCenter, QStringLiteral("Ledora"));
    QFont motto(QStringLiteral("Verdana"));
    motto.setPixelSize(10);
    painter.setFont(motto);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 34, size.width(), 16), Qt::AlignCenter, QStringLiteral("your data, your way"));
    return picture;
}

} // namespace

WelcomeWindow::WelcomeWindow(const shell::AppContext& context, QWidget* parent)
    : QWidget(parent)
    , context_(context)
{
    setObjectName(QStringLiteral("Form15"));
    setUpCommandPanel(this, context_);
    // Minimised, the backdrop goes; restored, it comes back behind this window.
    new BackdropKeeper(this, context_);

    // The steps go between the banner and the commands because buildSteps appends to this same
    // layout. So buildSteps must run after this layout is installed and after the banner is added.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(8);
    column->addWidget(buildBanner());
    buildSteps();
    column->addSpacing(6);
    column->addWidget(buildCommands());
    column->addStretch();
    shell::fixToContent(this);
}

QWidget* WelcomeWindow::buildBanner()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture1"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    auto* banner = new shell::ClickLabel(QStringLiteral("Image2"), panel);
    banner->setPixmap(bannerPicture());
    banner->setToolTip(productWebsite());
    banner->setAccessibleName(QStringLiteral("Website..."));
    banner->setAccessibleDescription(productWebsite());
    // A click on the banner opens the site and leaves the window where it is.
    banner->setAttribute(Qt::WA_NoMousePropagation);
    connect(banner, &shell::ClickLabel::clicked, this, [this] { openProductWebsite(context_, this); });
    row->addWidget(banner, 0, Qt::AlignHCenter);
    return panel;
}

void WelcomeWindow::buildSteps()
{
    // The static_cast relies on layout() being the QVBoxLayout made in the constructor; called
    // earlier, it would be null.
    auto* column = static_cast<QVBoxLayout*>(layout());
    int index = 0;
    for (const Step& step : steps) {
        auto* label = new QLabel(QString::fromLatin1(step.text), this);
        // Gives the names Label1_0, Label1_1 and Label1_2 in step order.
        label->setObjectName(QStringLiteral("Label1_%1").arg(index++));
        // Plain text, so nothing in a step's text is read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        QFont font(QStringLiteral("Verdana"));
        font.setPointSizeF(8.25);
        label->setFont(font);
        QPalette colour = label->palette();
        colour.setColor(QPalette::WindowText, step.colour);
        label->setPalette(colour);
        // A click on a step falls through to the window, which returns home.
        column->addWidget(label);
    }
}

QWidget* WelcomeWindow::buildCommands()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Picture2"));
    // Clicks here belong to the commands: the greyed "Preferences..." does nothing.
    panel->setAttribute(Qt::WA_NoMousePropagation);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    // Captures panel and column by reference, which is sound only while buildCommands runs. It
    // returns the link so the caller can connect or disable it.
    const auto addCommand = [&](const char* name, const char* caption, const QString& toolTip) {
        auto* command = shell::ClickLabel::link(QString::fromLatin1(name), QString::fromLatin1(caption),
                                                toolTip, shell::ClickLabel::commandColour(), panel);
        column->addWidget(command);
        return command;
    };
    // Disabled and without a tooltip, so clicking it has no effect.
    addCommand("x4", "Preferences...", QString())->setEnabled(false);
    connect(addCommand("x2", "Website...", QStringLiteral("Website Official and Update program")),
            &shell::ClickLabel::clicked, this, [this] {
                openProductWebsite(context_, this);
                // Each of Website, Help and About first does its work, then brings the window back
                // to its place and emits returnedHome.
                returnHome();
            });
    auto* help = addCommand("x3", "Help...", QStringLiteral("Help offline"));
    help->setShortcut(QKeySequence::HelpContents);
    connect(help, &shell::ClickLabel::clicked, this, [this] {
                openOfflineHelp(context_, this);
                returnHome();
            });
    connect(addCommand("x1", "About...", QStringLiteral("Info about us")), &shell::ClickLabel::clicked, this,
            [this] {
                showAboutCredit(this);
                returnHome();
            });
    auto* close = addCommand("x6", "Close", QStringLiteral("Close Database in use"));
    close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    // Close is forwarded as is: unlike the other commands it does not return home.
    connect(close, &shell::ClickLabel::clicked, this, &WelcomeWindow::closeProjectRequested);
    return panel;
}

void WelcomeWindow::setHomePosition(const QPoint& position)
{
    home_ = position;
}

void WelcomeWindow::returnHome()
{
    // Only the position changes; size() keeps the current size.
    setGeometry(QRect(home_, size()));
    raise();
    emit returnedHome();
}

void WelcomeWindow::mousePressEvent(QMouseEvent* event)
{
    // Only the left button returns home, and every press is still passed on to QWidget.
    if (event->button() == Qt::LeftButton)
        returnHome();
    QWidget::mousePressEvent(event);
}

void WelcomeWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // geometry() excludes the frame, matching the inside-the-frame position setHomePosition takes.
    emit closedAt(geometry().topLeft());
}

} // namespace designer

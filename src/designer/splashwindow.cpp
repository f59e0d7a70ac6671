/*
 * Shows a fixed-size, centred window with the product name, one web address picked at random and,
 * depending on Moment, either "Loading..." beside a small drawn picture or "See you soon". All
 * three bottom widgets are always built and only their visibility follows Moment. A single-shot
 * timer started in the constructor emits timeUp after showTime. Closing the window while that
 * timer still runs stops it and emits timeUp in its place.
 */
#include "designer/splashwindow.h"

#include "designer/generalcommands.h"
#include "shell/placement.h"
#include "shell/twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QScreen>
#include <QVBoxLayout>

namespace designer {

namespace {

// The constructor gives this to timer_, so it is the only place the two-second wait is set.
constexpr std::chrono::milliseconds showTime(2000);
// Converted by shell::twipsToPixels and used as the fixed size, so the window cannot be resized.
const QSize clientTwips(5910, 4395);

// A centred label whose text colour is set through the palette's WindowText role, which colours
// the text and leaves the background to paintEvent.
QLabel* line(const QString& objectName, const QString& text, const QFont& font, const QColor& colour,
             QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QFont boldFont(const QString& family, double points)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// The small picture beside "Loading...": a stack of three discs, a database.
QPixmap databasePicture()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 40, 90), 1.2));
    // Discs are drawn from the bottom layer up, so each upper disc covers the one below. Each
    // layer sits 7 px lower and is drawn darker: layer 0 uses factor 100 (unchanged), layer 2 uses
    // 124. For layer 1 the disc spans y 13 to 22, and its side rectangle runs from the centre at
    // 17.5 down to 24.5.
    for (int layer = 2; layer >= 0; --layer) {
        const QRectF disc(4, 6 + layer * 7, 24, 9);
        painter.setBrush(QColor(255, 214, 0).darker(100 + 12 * layer));
        painter.drawRect(QRectF(disc.left(), disc.center().y(), disc.width(), 7));
        painter.drawEllipse(disc);
    }
    return picture;
}

} // namespace

SplashWindow::SplashWindow(Moment moment, QRandomGenerator& random, QWidget* parent)
    : QWidget(parent)
    , timer_(showTime)
{
    setObjectName(QStringLiteral("Form17"));
    setWindowTitle(QStringLiteral("Ledora"));
    setFixedSize(shell::twipsToPixels(clientTwips));
    shell::centreOnScreen(this);
    // The address is picked before the labels are built because buildLines puts it straight into
    // Label3.
    buildLines(moment, pickWebAddress(random));

    // Single shot, so timeUp comes from the timer once; the only other source is closeEvent.
    timer_.setSingleShot(true);
    connect(&timer_, &shell::VisibleTimer::timeout, this, &SplashWindow::timeUp);
    timer_.start();
}

QStringList SplashWindow::webAddresses()
{
    const QString site = productWebsite();
    return {site, site + QStringLiteral("/news"), site + QStringLiteral("/forum"),
            site + QStringLiteral("/download"), site + QStringLiteral("/tips")};
}

// bounded(n) returns an index from 0 to n-1, so with the five addresses of webAddresses any one of
// them can be picked.
QString SplashWindow::pickWebAddress(QRandomGenerator& random)
{
    const QStringList addresses = webAddresses();
    return addresses.at(random.bounded(addresses.size()));
}

void SplashWindow::buildLines(Moment moment, const QString& address)
{
    // One font for both "Loading..." and "See you soon", which differ only in colour-free text.
    const QFont lineFont = boldFont(QStringLiteral("Verdana"), 15.75);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 24);
    column->addWidget(line(QStringLiteral("Label1"), QStringLiteral("Ledora"),
                           boldFont(QStringLiteral("Verdana"), 26.25), Qt::yellow, this));
    column->addStretch();
    QFont addressFont(QStringLiteral("Arial Black"));
    addressFont.setPointSizeF(15.75);
    addressFont.setWeight(QFont::Black); // heavy even where Arial Black is missing
    column->addWidget(line(QStringLiteral("Label3"), address, addressFont, Qt::yellow, this));
    column->addStretch();

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(databasePicture());
    auto* loading = line(QStringLiteral("Label2"), QStringLiteral("Loading..."), lineFont, Qt::white, this);
    auto* goodbye = line(QStringLiteral("Label4"), QStringLiteral("See you soon"), lineFont, Qt::white, this);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(picture);
    bottom->addWidget(loading);
    bottom->addWidget(goodbye);
    bottom->addStretch();
    column->addLayout(bottom);

    // Only Start shows the picture and "Loading..."; End shows "See you soon" alone.
    const bool starting = moment == Moment::Start;
    picture->setVisible(starting);
    loading->setVisible(starting);
    goodbye->setVisible(!starting);
}

// The background: a night-blue sky brightening towards a glow behind the name.
void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(8, 16, 60));
    sky.setColorAt(1, QColor(20, 90, 140));
    painter.fillRect(rect(), sky);
    // The glow is centred horizontally, a fifth of the way down, with a radius of 0.6 of the
    // width. It fades from white at alpha 60 to fully transparent over the sky gradient.
    QRadialGradient glow(width() / 2.0, height() * 0.2, width() * 0.6);
    glow.setColorAt(0, QColor(255, 255, 255, 60));
    glow.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(rect(), glow);
}

// Closing the window early skips the wait rather than leaving the program without a
// window.
void SplashWindow::closeEvent(QCloseEvent* event)
{
    // The check on isActive keeps a close after the timeout from emitting timeUp a second time.
    if (timer_.isActive()) {
        timer_.stop();
        emit timeUp();
    }
    event->accept();
}

} // namespace designer

/*
 * Shows 48 colour swatches in a six-by-eight grid, a free text field and two commands.
 * buildSwatches places each SwatchCell from swatchRows at a twips position and ties its click to
 * applySwatch. applySwatch emits colourChosen with the target set beforehand through setTarget,
 * and while the target is Target::None a click does nothing. The copy command puts the field's
 * text on the clipboard and closes the window. The colour-tool command starts an external program
 * from the program folder when the context holds a shell.
 */
#include "appearance/colourpalette.h"

#include "shell/clicklabel.h"
#include "shell/placement.h"
#include "shell/shell.h"
#include "shell/twips.h"
#include "shell/windowscolour.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

namespace appearance {

namespace {

// One swatch: the object name its label gets, and its colour as a Windows RGB integer, which
// shell::colourFromWindowsRgb turns into a QColor.
struct SwatchCell
{
    const char* objectName;
    qint64 windowsRgb;
};

// The grid size fixes the array types of swatchRows and columnLeftTwips, so a table with a missing
// or extra cell does not compile.
constexpr int columnCount = 8;
constexpr int rowCount = 6;

// The swatches row by row, left to right. The object names do not run in grid order
// (Label12 comes before Label11); they are kept as they stand.
constexpr std::array<std::array<SwatchCell, columnCount>, rowCount> swatchRows = {{
    {{{"Label1", 16777215},
      {"Label2", 13027327},
      {"Label3", 13035519},
      {"Label4", 12451839},
      {"Label5", 12451773},
      {"Label6", 16777149},
      {"Label7", 16236230},
      {"Label8", 16762879}}},
    {{{"Label12", 15198183},
      {"Label11", 8685303},
      {"Label10", 8112119},
      {"Label9", 8716279},
      {"Label13", 8716164},
      {"Label14", 16252795},
      {"Label15", 16746116},
      {"Label16", 16221951}}},
    {{{"Label20", 13024966},
      {"Label19", 247},
      {"Label18", 34559},
      {"Label17", 65535},
      {"Label21", 65280},
      {"Label22", 16252672},
      {"Label23", 16711680},
      {"Label24", 16187639}}},
    {{{"Label36", 8685188},
      {"Label35", 198},
      {"Label34", 14534},
      {"Label33", 51142},
      {"Label37", 50944},
      {"Label38", 12437248},
      {"Label39", 12976128},
      {"Label40", 12976317}}},
    {{{"Label28", 3752258},
      {"Label27", 132},
      {"Label26", 16772},
      {"Label25", 31108},
      {"Label29", 30976},
      {"Label30", 8685056},
      {"Label31", 8650752},
      {"Label32", 8323201}}},
    {{{"Label52", 2},
      {"Label51", 66},
      {"Label50", 4342139},
      {"Label49", 16697},
      {"Label53", 16640},
      {"Label54", 4342016},
      {"Label55", 4325376},
      {"Label56", 3735618}}},
}};

// Positions in twips inside Picture1; the wider step after the fourth column splits
// the light and the dark half of each row.
constexpr std::array<int, columnCount> columnLeftTwips = {0, 360, 720, 1080, 1560, 1920, 2280, 2640};
// The 360-twip step is smaller than the 375-twip side, so neighbouring swatches overlap by 15
// twips and their box borders meet. Only between the fourth and fifth column is there a gap: the
// step from 1080 to 1560 is 480, which leaves 105 twips.
constexpr int rowStepTwips = 360;
constexpr int swatchSideTwips = 375;
// Set as the WindowText colour because a plain box frame is drawn in that role's colour.
const QColor swatchBorder(64, 64, 64);

shell::ClickLabel* makeSwatch(const SwatchCell& cell, const QRect& geometryTwips, QWidget* picture)
{
    auto* swatch = new shell::ClickLabel(QString::fromLatin1(cell.objectName), picture);
    swatch->setGeometry(shell::twipsToPixels(geometryTwips));
    // Without auto-fill the label would not paint its Window colour, and every swatch would look
    // alike.
    swatch->setAutoFillBackground(true);
    swatch->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette colours = swatch->palette();
    colours.setColor(QPalette::Window, shell::colourFromWindowsRgb(cell.windowsRgb));
    colours.setColor(QPalette::WindowText, swatchBorder);
    swatch->setPalette(colours);
    const QColor colour = shell::colourFromWindowsRgb(cell.windowsRgb);
    // The swatch shows no text, so its colour components are the only thing a screen reader can
    // announce.
    swatch->setAccessibleName(QObject::tr("Colour: red %1, green %2, blue %3")
                                  .arg(colour.red())
                                  .arg(colour.green())
                                  .arg(colour.blue()));
    return swatch;
}

} // namespace

ColourPalette::ColourPalette(const shell::AppContext& context, QWidget* parent)
    : shell::Window(QStringLiteral("Form6"), parent)
    , context_(context)
{
    setWindowTitle(QStringLiteral("Colori"));

    freeText_ = new QLineEdit(this);
    freeText_->setObjectName(QStringLiteral("Text1"));
    freeText_->setAccessibleName(tr("Text to copy"));
    auto* copyCommand = new QPushButton(QStringLiteral("&Copia in Memoria"), this);
    copyCommand->setObjectName(QStringLiteral("Command1"));
    auto* colourToolCommand = new QPushButton(QStringLiteral("&Strumento Colori"), this);
    colourToolCommand->setObjectName(QStringLiteral("Command2"));

    auto* pictureRow = new QHBoxLayout;
    pictureRow->addStretch();
    pictureRow->addWidget(buildSwatches());
    pictureRow->addStretch();
    auto* commands = new QHBoxLayout;
    commands->addWidget(copyCommand);
    commands->addWidget(colourToolCommand);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pictureRow);
    layout->addWidget(freeText_);
    layout->addLayout(commands);
    layout->addStretch();

    // Runs after the layout is complete, so that the fixed size fits all the controls.
    shell::fixToContent(this);

    connect(copyCommand, &QPushButton::clicked, this, &ColourPalette::copyTextAndClose);
    connect(colourToolCommand, &QPushButton::clicked, this, &ColourPalette::startColourTool);
}

ColourPalette::~ColourPalette() = default;

// Example: row 2, column 4 lands at (1560, 720) twips as a 375-twip square. The picture is 2640 +
// 375 = 3015 twips wide and 5 × 360 + 375 = 2175 twips high, which reaches the outer edges of the
// bottom-right swatch.
QWidget* ColourPalette::buildSwatches()
{
    auto* picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < columnCount; ++column) {
            const SwatchCell& cell = swatchRows[row][column];
            const QRect geometryTwips(columnLeftTwips[column], row * rowStepTwips, swatchSideTwips,
                                      swatchSideTwips);
            auto* swatch = makeSwatch(cell, geometryTwips, picture);
            const QColor colour = shell::colourFromWindowsRgb(cell.windowsRgb);
            // The colour is captured by value, so each swatch emits its own colour even after the
            // loop moves on.
            connect(swatch, &shell::ClickLabel::clicked, this, [this, colour] { applySwatch(colour); });
        }
    }
    const int widthTwips = columnLeftTwips.back() + swatchSideTwips;
    const int heightTwips = (rowCount - 1) * rowStepTwips + swatchSideTwips;
    picture->setFixedSize(shell::twipsToPixels(QSize(widthTwips, heightTwips)));
    return picture;
}

void ColourPalette::setTarget(Target target)
{
    target_ = target;
}

ColourPalette::Target ColourPalette::target() const
{
    return target_;
}

// Target::None is the starting value, so until setTarget is called the swatches only show colours.
void ColourPalette::applySwatch(const QColor& colour)
{
    if (target_ != Target::None)
        emit colourChosen(target_, colour);
}

// An empty field still replaces the clipboard with empty text before the window closes.
void ColourPalette::copyTextAndClose()
{
    QGuiApplication::clipboard()->setText(freeText_->text());
    close();
}

// A missing or non-runnable tool is skipped without a word.
void ColourPalette::startColourTool()
{
    if (context_.shell)
        shell::startProgramBeside(*context_.shell, context_.programFolder,
                                  QStringLiteral("Plugin/Colors.exe"));
}

} // namespace appearance

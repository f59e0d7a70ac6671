/*
 * Lays records out onto the pages of a printer or PDF device. printRecords reads the project's
 * settings once and builds a PageWriter on the device. For each record it calls startRecord for
 * the heading, drawRow for each label and value, and drawParagraphs for a note. PageWriter alone
 * tracks the drawing position y_ and the page count, decides where pages break, and keeps room at
 * each page's foot for its number. laidOut wraps text to a width before it is drawn, and
 * labelColumnWidth fixes one label column for all records.
 */
#include "printing/recordprinter.h"

#include "shell/fonts.h"
#include "shell/windowscolour.h"
#include "store/fieldini.h"
#include "store/notes.h"
#include "store/records.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <memory>

namespace printing {

namespace {

// Text laid out in lines of a width, ready to be drawn a line at a time.
std::unique_ptr<QTextLayout> laidOut(const QString& text, const QFont& font, qreal width,
                                     QPaintDevice* device)
{
    auto layout = std::make_unique<QTextLayout>(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->beginLayout();
    // Each line takes the full width; QTextLayout stacks them, so a line's y() is its offset below
    // the first.
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
        line.setLineWidth(width);
    layout->endLayout();
    return layout;
}

// Draws the records from the top of each page down, starting a page where the next line
// does not fit above the page number.
class PageWriter
{
public:
    PageWriter(QPagedPaintDevice& device, const store::FieldIni& ini)
        : device_(device)
        , painter_(&device)
        , background_(shell::colourFromWindowsRgb(ini.look.background))
        , ink_(shell::colourFromWindowsRgb(ini.look.textColour))
    {
        text_ = shell::fixedPitchFont(QStringLiteral("Lucida Console"), 0);
        // The project's font size is kept between 6 and 28 points.
        text_.setPointSizeF(std::clamp(ini.look.fontSize, 6.0, 28.0));
        text_.setBold(ini.look.bold);
        text_.setItalic(ini.look.italic);
        text_.setUnderline(ini.look.underline);
        // Resolves the font for the device, so metrics and drawing follow the device's resolution
        // rather than the screen's.
        text_ = QFont(text_, &device);
        heading_ = text_;
        heading_.setBold(true);
        heading_.setUnderline(false);
        heading_.setPointSizeF(text_.pointSizeF() * 1.2);
        lineHeight_ = QFontMetricsF(text_, &device).lineSpacing();
        page_ = QRectF(0, 0, device.width(), device.height());
        // Two line heights stay free at the foot of each page; the page number is drawn in the
        // lower one.
        bottom_ = page_.bottom() - 2 * lineHeight_;
    }

    bool isActive() const { return painter_.isActive(); }
    int pages() const { return pages_; }
    const QFont& textFont() const { return text_; }
    qreal width() const { return page_.width(); }

    void startRecord(const QString& heading)
    {
        // On the first record no page has been started, and the device already holds one, so only
        // startPage runs. Fewer than four lines left starts a new page: with lineHeight_ 50, y_
        // 1000 and bottom_ 1150, 1000 + 200 > 1150.
        if (pages_ == 0)
            startPage();
        else if (y_ + 4 * lineHeight_ > bottom_)
            newPage();
        else if (y_ > page_.top()) {
            // A record that follows another on the same page gets a rule across the page, centred
            // in a one-line gap.
            y_ += lineHeight_ / 2;
            // Width 0 gives a cosmetic pen, one device pixel wide at any resolution.
            painter_.setPen(QPen(ink_, 0));
            painter_.drawLine(QPointF(0, y_), QPointF(page_.width(), y_));
            y_ += lineHeight_ / 2;
        }
        drawLines(*laidOut(heading, heading_, page_.width(), &device_), 0);
        y_ += lineHeight_ / 4;
    }

    // A label and its value side by side; the longer goes on over the next page.
    void drawRow(const QString& label, const QString& value, qreal labelWidth)
    {
        // The label wraps half a line short of the value column, leaving a gap between the two.
        const auto labelText = laidOut(label, text_, labelWidth - lineHeight_ / 2, &device_);
        const auto valueText = laidOut(value, text_, page_.width() - labelWidth, &device_);
        // At least one line, so a row with an empty label and value still takes a line's height.
        const int lines = std::max({labelText->lineCount(), valueText->lineCount(), 1});
        painter_.setPen(ink_);
        for (int i = 0; i < lines; ++i) {
            // Checked before each line, so a long value and its label go on at the top of the next
            // page.
            makeRoomForLine();
            if (i < labelText->lineCount())
                drawLine(*labelText, i, 0);
            if (i < valueText->lineCount())
                drawLine(*valueText, i, labelWidth);
            y_ += lineHeight_;
        }
    }

    void drawParagraphs(const QString& text, qreal indent)
    {
        // Each line of the text is its own paragraph, wrapped to the width right of the indent.
        for (const QString& paragraph : text.split(u'\n'))
            drawLines(*laidOut(paragraph, text_, page_.width() - indent, &device_), indent);
    }

private:
    void startPage()
    {
        ++pages_;
        // A white background is left unpainted; any other colour fills the whole page.
        if (background_ != Qt::white)
            painter_.fillRect(page_, background_);
        QFont footer = text_;
        // The footer is 80% of the text size, never below 6 points, and plain whatever the
        // project's style.
        footer.setPointSizeF(std::max(text_.pointSizeF() * 0.8, 6.0));
        footer.setBold(false);
        footer.setItalic(false);
        footer.setUnderline(false);
        painter_.setFont(footer);
        painter_.setPen(ink_);
        painter_.drawText(QRectF(0, bottom_ + lineHeight_, page_.width(), lineHeight_),
                          Qt::AlignHCenter | Qt::AlignVCenter, QString::number(pages_));
        y_ = page_.top();
    }

    void newPage()
    {
        // The device starts with its first page, so only later pages are asked of it; startPage
        // then paints and numbers them.
        device_.newPage();
        startPage();
    }

    void makeRoomForLine()
    {
        if (y_ + lineHeight_ > bottom_)
            newPage();
    }

    void drawLine(const QTextLayout& layout, int index, qreal x)
    {
        const QTextLine line = layout.lineAt(index);
        // QTextLine draws at the given point plus its own y(); subtracting y() puts this line's
        // top at y_, whichever line it is.
        line.draw(&painter_, QPointF(x, y_ - line.y()));
    }

    void drawLines(const QTextLayout& layout, qreal x)
    {
        painter_.setPen(ink_);
        for (int i = 0; i < layout.lineCount(); ++i) {
            // Each line is measured on its own, so one taller than lineHeight_ moves down by its
            // real height.
            const qreal height = layout.lineAt(i).height();
            if (y_ + height > bottom_)
                newPage();
            drawLine(layout, i, x);
            y_ += height;
        }
    }

    QPagedPaintDevice& device_;
    QPainter painter_;
    QColor background_;
    QColor ink_;
    QFont text_;
    QFont heading_;
    // The text font's line spacing: the step for rows and the unit of every page-break check.
    qreal lineHeight_ = 0;
    QRectF page_;
    qreal bottom_ = 0;
    // The top of the next line on the current page.
    qreal y_ = 0;
    // Pages started so far, which also numbers them.
    int pages_ = 0;
};

// Field labels are the field list's lines; a record line beyond it has none.
qreal labelColumnWidth(const QStringList& fields, const QFont& font, qreal pageWidth, QPaintDevice* device)
{
    const QFontMetricsF metrics(font, device);
    qreal widest = 0;
    for (const QString& field : fields)
        widest = std::max(widest, metrics.horizontalAdvance(field));
    // The widest label plus two average characters, at most 40% of the page. With a 600-unit
    // widest label, 30-unit characters and a 4000-unit page this gives 660, while a 2000-unit
    // label is capped at 1600.
    return std::min(widest + metrics.averageCharWidth() * 2, pageWidth * 0.4);
}

} // namespace

PrintedPages printRecords(const QString& projectFolder, const QList<int>& records, QPagedPaintDevice& device,
                          const std::function<bool(int done, int total)>& progress)
{
    PrintedPages printed;
    store::FieldIni ini = store::readFieldIni(projectFolder);
    ini.fields = store::labelledFields(ini.fields);
    PageWriter writer(device, ini);
    // If the painter could not begin on the device, nothing is drawn: zero pages, not cancelled.
    if (!writer.isActive())
        return printed;
    const QString title = ini.title.value_or(QString());
    // One width serves every record, so the columns line up from page to page.
    const qreal labelWidth = labelColumnWidth(ini.fields, writer.textFont(), writer.width(), &device);
    for (qsizetype at = 0; at < records.size(); ++at) {
        // progress is asked before each record with the count done so far, from 0 to total minus
        // 1. A false return stops the loop, and the pages already drawn still count.
        if (progress && !progress(int(at), int(records.size()))) {
            printed.cancelled = true;
            break;
        }
        const int n = records[at];
        writer.startRecord(title.isEmpty() ? QObject::tr("Record %1").arg(n)
                                           : QObject::tr("%1 - Record %2").arg(title).arg(n));
        const QStringList lines = store::loadRecord(projectFolder, n).text.split(u'\n');
        // Rows run to the longer of the record's lines and the labels. QList::value gives an empty
        // string past either end, so extra lines get no label and missing lines an empty value.
        for (qsizetype i = 0; i < std::max(lines.size(), ini.fields.size()); ++i)
            writer.drawRow(ini.fields.value(i), lines.value(i), labelWidth);
        const QString note = store::readNote(projectFolder, n);
        if (!note.isEmpty()) {
            // Writes a Note label with an empty value, then the note's paragraphs indented to the
            // value column.
            writer.drawRow(QObject::tr("Note"), QString(), labelWidth);
            writer.drawParagraphs(note, labelWidth);
        }
    }
    // With no records no page is started and the count stays zero.
    printed.pages = writer.pages();
    return printed;
}

} // namespace printing

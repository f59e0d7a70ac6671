#pragma once

#include <QFont>
#include <QString>

#include <thread>

class QLabel;
class QPlainTextEdit;

namespace shell {

// The named font (Lucida Console, Lucida Sans Typewriter...) at the size, or the
// system's fixed-pitch font where it is missing, so columns that must line up still do.
// A size of 0 or less keeps the font's own size.
QFont fixedPitchFont(const QString& family, double pointSize);

// Whether text needs shaping to be drawn right: anything beyond Latin-1 may (a combining
// accent must sit on its letter, joiners and selectors pick glyphs); Latin-1 never does.
bool needsShaping(QStringView text);

// Draws the box's text without shaping while all of it is Latin-1, and shaped as soon as
// it holds anything else, through new texts, typing and later font changes. In a
// fixed-pitch box shaping could only add kerning and ligatures, which would move columns,
// and it is a good part of the time a page of text takes to lay out. Once per box.
void shapeOnlyWhereNeeded(QPlainTextEdit* box);

// Gives a box watched as above a whole new text, shaped as it needs from the start
// rather than laid out once more when the watch finds it needs otherwise.
void setPlainTextShapedAsNeeded(QPlainTextEdit* box, const QString& text);

// The same for a label of fixed-pitch text: shaped only where its text needs it.
void setTextShapedAsNeeded(QLabel* label, const QString& text);

// Loads the desktop's font configuration on a thread of its own. Reading it is most of
// what a program's first window waits for (5.5 ms of a trivial window's 10 with two dozen
// fonts, more with hundreds), and nothing needs it before the first text is measured:
// made first thing in main(), it loads while the application object connects to the
// display. Call waitUntilLoaded() before the first window is made; a font used before
// the load is done reads the configuration a second time, in the window's thread.
// Where Qt does not use the system's font configuration this does nothing.
class FontConfigurationLoad
{
public:
    FontConfigurationLoad();
    ~FontConfigurationLoad();
    FontConfigurationLoad(const FontConfigurationLoad&) = delete;
    FontConfigurationLoad& operator=(const FontConfigurationLoad&) = delete;

    void waitUntilLoaded();

private:
    std::thread load_;
};

} // namespace shell

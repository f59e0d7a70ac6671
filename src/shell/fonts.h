#pragma once

#include <QFont>
#include <QString>

#include <thread>

namespace shell {

// The named font (Lucida Console, Lucida Sans Typewriter...) at the size, or the
// system's fixed-pitch font where it is missing, so columns that must line up still do.
// A size of 0 or less keeps the font's own size.
QFont fixedPitchFont(const QString& family, double pointSize);

// Loads the desktop's font configuration on a thread of its own. Reading it is most of
// what a program's first window waits for (7 ms with two dozen fonts, far more with
// hundreds), and nothing needs it before the first text is measured: made first thing
// in main(), it loads while the application object connects to the display and the
// program reads its files. Call waitUntilLoaded() before the first window is made;
// a font used before the load is done reads the configuration a second time.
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

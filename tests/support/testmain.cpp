#include "shell/accessibility.h"
#include "shell/visibletimer.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Every test program runs inside a QApplication on the offscreen platform, set up for
// screen readers as the programs are, so widget tests drive real windows without a
// display, and with a cache folder of its own, so no test reads or leaves record caches
// in the user's. The timers users wait through (the splash, the key guard, the clocks,
// the ledger's autosave) run on a clock the tests move on themselves; one test checks
// the real splash.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    const QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    QApplication app(argc, argv);
    shell::nameScrollBars(app);
    shell::ManualClock clock;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

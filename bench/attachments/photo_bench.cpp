// Peak memory and time of the photo window showing a very large JPEG (or BMP), and the
// longest the window's thread is held meanwhile.
//
//   photo_bench [--size N] [--bmp] [project folder]
//
// Without a folder it uses $TMPDIR/ledora-bench-photo (ledora-bench-photo-bmp). Its
// Img/1.jpg, an N x N colour JPEG (N = 12000 by default) or, with --bmp, a 24-bit BMP
// under that name, is made by a child process when missing, so that making it weighs
// nothing on the figures; it is kept for the next run.

#include "attachments/photowindow.h"
#include "benchsupport.h"
#include "shell/appcontext.h"
#include "shell/picturearea.h"
#include "shell/windowregistry.h"
#include "store/project.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace {

// Colour gradients with grain, so the file is about as large as a photo of that size.
int makePicture(const QString& path, int side, const char* format)
{
    QImage image(side, side, QImage::Format_RGB888);
    if (image.isNull())
        return 1;
    quint32 grain = 12345;
    for (int y = 0; y < side; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < side; ++x) {
            grain = grain * 1664525u + 1013904223u;
            const int noise = int(grain >> 27);
            row[3 * x] = uchar(std::min(255, x * 224 / side + noise));
            row[3 * x + 1] = uchar(std::min(255, y * 224 / side + noise));
            row[3 * x + 2] = uchar(std::min(255, ((x / 40) ^ (y / 40)) % 224 + noise));
        }
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return image.save(path, format, 85) ? 0 : 1;
}

struct Shown
{
    qint64 ms = 0;      // until the picture is painted
    qint64 stallMs = 0; // the longest the window's thread was busy meanwhile
};

// Until the window has painted its picture once. The picture is decoded off the window's
// thread; a timer that ticks every millisecond tells how long the window could not
// answer at the most.
Shown show(attachments::PhotoWindow& window, const QString& project, int record)
{
    QElapsedTimer timer;
    timer.start();
    qint64 lastTick = 0;
    Shown shown;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        shown.stallMs = std::max(shown.stallMs, timer.elapsed() - lastTick);
        lastTick = timer.elapsed();
    });
    ticker.start(1);
    window.open(store::Project::open(project), record, shell::RecordLook{});
    shown.stallMs = std::max(shown.stallMs, timer.elapsed());
    lastTick = timer.elapsed();
    const auto* area = window.findChild<shell::PictureArea*>(QStringLiteral("Image1"));
    if (!QTest::qWaitForWindowExposed(&window) ||
        !QTest::qWaitFor([area] { return area && !area->isLoading(); }, 60'000))
        std::fprintf(stderr, "the window or its picture was never shown\n");
    window.grab();
    shown.ms = timer.elapsed();
    return shown;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--make")
        return makePicture(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt(), argv[4]);

    QApplication app(argc, argv);
    QStringList arguments = app.arguments();
    int side = 12000;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--size"));
        at > 0 && at + 1 < arguments.size()) {
        side = arguments[at + 1].toInt();
        arguments.remove(at, 2);
    }
    const bool bmp = arguments.removeAll(QStringLiteral("--bmp")) > 0;
    const QString project = arguments.size() > 1
                                ? arguments[1]
                                : QDir::tempPath() + (bmp ? QStringLiteral("/ledora-bench-photo-bmp")
                                                          : QStringLiteral("/ledora-bench-photo"));
    const QString picture = project + QStringLiteral("/Img/1.jpg");
    if (!QFileInfo::exists(picture)) {
        std::printf("making a %d x %d %s in %s ...\n", side, side, bmp ? "BMP" : "JPEG", qPrintable(picture));
        if (QProcess::execute(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--make"), picture, QString::number(side),
                               bmp ? QStringLiteral("BMP") : QStringLiteral("JPEG")}) != 0) {
            std::fprintf(stderr, "could not make the picture\n");
            return 1;
        }
    }

    shell::WindowRegistry windows;
    const shell::AppContext context{QDir::tempPath(), shell::Program::Designer, nullptr, &windows, {}};
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();

    // The window without a picture, for the cost of the window itself.
    {
        attachments::PhotoWindow empty(context);
        show(empty, project, 2);
        empty.hide();
    }
    const qint64 emptyKb = statusKb("VmHWM:");

    attachments::PhotoWindow window(context);
    const Shown shown = show(window, project, 1);
    const qint64 peakKb = statusKb("VmHWM:");
    const auto* area = window.findChild<shell::PictureArea*>(QStringLiteral("Image1"));
    const QSize decoded = area ? area->picture().size() : QSize();

    std::printf("picture       %s, %.1f MB\n", qPrintable(picture), QFileInfo(picture).size() / 1048576.0);
    std::printf("screen        %d x %d\n", screen.width(), screen.height());
    std::printf("decoded       %d x %d (the full picture would take %.0f MB at 4 bytes a pixel)\n",
                decoded.width(), decoded.height(), 4.0 * side * side / 1048576.0);
    std::printf("shown in      %lld ms (read, decode, first paint)\n", shown.ms);
    std::printf("longest stall %lld ms of the window's thread meanwhile\n", shown.stallMs);
    std::printf("peak memory   %.1f MB with an empty photo window, %.1f MB showing the picture\n",
                emptyKb / 1024.0, peakKb / 1024.0);
    windows.closeGroup(shell::WindowRegistry::Group::Record);
    window.close();
    return 0;
}

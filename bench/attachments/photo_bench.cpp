// Peak memory and time of the photo window showing a very large JPEG.
//
//   photo_bench [--size N] [project folder]
//
// Without a folder it uses $TMPDIR/ledora-bench-photo. Its Img/1.jpg, an N x N colour
// JPEG (N = 12000 by default), is made by a child process when missing, so that making
// it weighs nothing on the figures; it is kept for the next run.

#include "attachments/photowindow.h"
#include "benchsupport.h"
#include "shell/appcontext.h"
#include "shell/picturearea.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdio>

namespace {

// Colour gradients with grain, so the file is about as large as a photo of that size.
int makePicture(const QString& path, int side)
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
    return image.save(path, "JPEG", 85) ? 0 : 1;
}

// Until the window has painted its picture once.
qint64 showMs(attachments::PhotoWindow& window, const QString& project, int record)
{
    QElapsedTimer timer;
    timer.start();
    window.open(project, record, shell::RecordLook{});
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was never shown\n");
    window.grab();
    return timer.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--make")
        return makePicture(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toInt());

    QApplication app(argc, argv);
    QStringList arguments = app.arguments();
    int side = 12000;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--size"));
        at > 0 && at + 1 < arguments.size()) {
        side = arguments[at + 1].toInt();
        arguments.remove(at, 2);
    }
    const QString project =
        arguments.size() > 1 ? arguments[1] : QDir::tempPath() + QStringLiteral("/ledora-bench-photo");
    const QString picture = project + QStringLiteral("/Img/1.jpg");
    if (!QFileInfo::exists(picture)) {
        std::printf("making a %d x %d JPEG in %s ...\n", side, side, qPrintable(picture));
        if (QProcess::execute(QCoreApplication::applicationFilePath(),
                              {QStringLiteral("--make"), picture, QString::number(side)}) != 0) {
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
        showMs(empty, project, 2);
        empty.hide();
    }
    const qint64 emptyKb = statusKb("VmHWM:");

    attachments::PhotoWindow window(context);
    const qint64 ms = showMs(window, project, 1);
    const qint64 peakKb = statusKb("VmHWM:");
    const auto* area = window.findChild<shell::PictureArea*>(QStringLiteral("Image1"));
    const QSize decoded = area ? area->picture().size() : QSize();

    std::printf("picture       %s, %.1f MB\n", qPrintable(picture), QFileInfo(picture).size() / 1048576.0);
    std::printf("screen        %d x %d\n", screen.width(), screen.height());
    std::printf("decoded       %d x %d (the full picture would take %.0f MB at 4 bytes a pixel)\n",
                decoded.width(), decoded.height(), 4.0 * side * side / 1048576.0);
    std::printf("shown in      %lld ms (read, decode, first paint)\n", ms);
    std::printf("peak memory   %.1f MB with an empty photo window, %.1f MB showing the picture\n",
                emptyKb / 1024.0, peakKb / 1024.0);
    windows.closeGroup(shell::WindowRegistry::Group::Record);
    window.close();
    return 0;
}

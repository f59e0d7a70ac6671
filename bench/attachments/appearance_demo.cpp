// Opens the photo window, the picture picker or the preferences, to look at them.
//
//   appearance_demo photo <project folder> <record> [viewer] [--resize WxH]
//   appearance_demo picker <program folder> [folder to open] [viewer] [--resize WxH]
//   appearance_demo preferences <program folder> [viewer] [--resize WxH]
//
// --resize gives the window that size a second after it shows, to look at it resized.
// Dialogs show as they do in the programs; nothing else is wired.

#include "appearance/desktopimagepicker.h"
#include "appearance/preferenceswindow.h"
#include "attachments/photowindow.h"
#include "shell/windowregistry.h"
#include "store/project.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList arguments = app.arguments();
    QSize resized;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--resize"));
        at > 0 && at + 1 < arguments.size()) {
        const QStringList size = arguments[at + 1].split(QLatin1Char('x'));
        resized = QSize(size.value(0).toInt(), size.value(1).toInt());
        arguments.remove(at, 2);
    }
    const QString what = arguments.value(1);
    if (arguments.size() < 3 || (what != u"photo" && what != u"picker" && what != u"preferences")) {
        std::fprintf(stderr, "usage: appearance_demo photo <project> <record> [viewer]\n"
                             "       appearance_demo picker <program folder> [folder to open] [viewer]\n"
                             "       appearance_demo preferences <program folder> [viewer]\n");
        return 2;
    }
    const bool viewer = arguments.last() == u"viewer";
    shell::WindowRegistry windows;
    const shell::AppContext context{what == u"photo" ? QCoreApplication::applicationDirPath() : arguments[2],
                                    viewer ? shell::Program::Viewer : shell::Program::Designer,
                                    nullptr,
                                    &windows,
                                    {}};
    using Group = shell::WindowRegistry::Group;
    QWidget* window = nullptr;
    if (what == u"photo") {
        auto* photo = windows.obtain<attachments::PhotoWindow>(
            Group::Record, [&context] { return new attachments::PhotoWindow(context); });
        photo->open(store::Project::open(arguments[2]), arguments.value(3).toInt(),
                    shell::RecordLook{QColor(255, 255, 225)});
        window = photo;
    } else if (what == u"picker") {
        auto* picker = windows.obtain<appearance::DesktopImagePicker>(
            Group::Designer, [&context] { return new appearance::DesktopImagePicker(context); });
        QObject::connect(picker, &appearance::DesktopImagePicker::desktopPictureChosen,
                         [](const QString& path) { std::printf("chosen %s\n", qPrintable(path)); });
        picker->show();
        if (arguments.size() > 3 && arguments[3] != u"viewer")
            picker->showFolder(arguments[3]);
        window = picker;
    } else {
        auto* preferences = windows.obtain<appearance::PreferencesWindow>(
            Group::Designer, [&context] { return new appearance::PreferencesWindow(context); });
        preferences->show();
        window = preferences;
    }
    if (resized.isValid())
        QTimer::singleShot(1000, window, [window, resized] { window->resize(resized); });
    QApplication::setQuitOnLastWindowClosed(true);
    return app.exec();
}

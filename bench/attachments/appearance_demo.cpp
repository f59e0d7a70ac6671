// Opens the photo window, the picture picker or the preferences, to look at them.
//
//   appearance_demo photo <project folder> <record> [viewer]
//   appearance_demo picker|preferences <program folder> [viewer]
//
// Dialogs show as they do in the programs; nothing else is wired.

#include "appearance/desktopimagepicker.h"
#include "appearance/preferenceswindow.h"
#include "attachments/photowindow.h"
#include "shell/windowregistry.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString what = arguments.value(1);
    if (arguments.size() < 3 || (what != u"photo" && what != u"picker" && what != u"preferences")) {
        std::fprintf(stderr, "usage: appearance_demo photo <project> <record> [viewer]\n"
                             "       appearance_demo picker|preferences <program folder> [viewer]\n");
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
    if (what == u"photo") {
        auto* photo = windows.obtain<attachments::PhotoWindow>(
            Group::Record, [&context] { return new attachments::PhotoWindow(context); });
        photo->open(arguments[2], arguments.value(3).toInt(), QColor(255, 255, 225));
    } else if (what == u"picker") {
        auto* picker = windows.obtain<appearance::DesktopImagePicker>(
            Group::Designer, [&context] { return new appearance::DesktopImagePicker(context); });
        QObject::connect(picker, &appearance::DesktopImagePicker::desktopPictureChosen,
                         [](const QString& path) { std::printf("chosen %s\n", qPrintable(path)); });
        picker->show();
    } else {
        auto* preferences = windows.obtain<appearance::PreferencesWindow>(
            Group::Designer, [&context] { return new appearance::PreferencesWindow(context); });
        preferences->show();
    }
    QApplication::setQuitOnLastWindowClosed(true);
    return app.exec();
}

// Opens the record list or the search window on a project folder, to look at them.
//
//   browse_demo list|search <project folder> [list position]

#include "browse/recordlist.h"
#include "browse/searchwindow.h"
#include "store/project.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Anything other than "list" or "search" with a folder prints the usage text and exits with 2.
    if (arguments.size() < 3 || (arguments[1] != u"list" && arguments[1] != u"search")) {
        std::fprintf(stderr, "usage: browse_demo list|search <project folder> [list position]\n");
        return 2;
    }
    const QString folder = arguments[2];
    // Either window gets the same look.
    const shell::RecordLook look{QColor(255, 255, 225), QColor(0, 0, 128), 10};
    shell::AppContext context;
    // Only the program folder is set; the context's other fields keep their default values.
    context.programFolder = QCoreApplication::applicationDirPath();

    auto reportChosen = [](int n) { std::printf("recordChosen(%d)\n", n); };
    if (arguments[1] == u"list") {
        auto* window = new browse::RecordList(context);
        // Deleting itself on close lets the heap-made window live without an owner.
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &browse::RecordList::recordChosen, reportChosen);
        // Prints the selected line and the geometry that the window has when it emits closed.
        QObject::connect(window, &browse::RecordList::closed, [window] {
            const QRect geometry = window->geometry();
            std::printf("closed(%d, %d,%d %dx%d)\n", window->selectedLine(), geometry.x(), geometry.y(),
                        geometry.width(), geometry.height());
        });
        // The optional fourth argument is the list position: "browse_demo list p 12" gives 12, and
        // a missing or non-numeric value gives 0 through toInt. An empty QRect is passed as the
        // geometry.
        window->open(store::Project::open(folder), look, arguments.value(3).toInt(), QRect());
    } else {
        auto* window = new browse::SearchWindow(context);
        window->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(window, &browse::SearchWindow::recordChosen, reportChosen);
        QObject::connect(window, &browse::SearchWindow::closed, [] { std::printf("closed()\n"); });
        window->open(store::Project::open(folder), look);
    }
    // Quitting on the last closed window is the QApplication default, so exec returns once the
    // single window closes.
    return app.exec();
}

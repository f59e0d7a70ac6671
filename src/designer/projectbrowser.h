#pragma once

#include "appcontext.h"

#include <QWidget>

namespace designer {

// "Load Project": drives and folders; entering a folder that holds a project opens it.
// Object name Form4.
class ProjectBrowser : public QWidget
{
    Q_OBJECT
public:
    explicit ProjectBrowser(const shell::AppContext& context, QWidget* parent = nullptr);
    ~ProjectBrowser() override;

signals:
    // A project folder was entered: Last.ini is written, the browser closes right after.
    void projectChosen(const QString& projectFolder, const QString& title);
    // The browser closed without opening a project (close box or Escape).
    void closedWithoutProject();
};

} // namespace designer

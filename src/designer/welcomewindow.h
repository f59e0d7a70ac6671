#pragma once

#include "shell/appcontext.h"

#include <QPoint>
#include <QWidget>

namespace designer {

// The companion that stands in MainWindow's place while a project is open in the field
// designer: the three steps of building a database and the general commands.
class WelcomeWindow : public QWidget
{
    Q_OBJECT
public:
    explicit WelcomeWindow(const shell::AppContext& context, QWidget* parent = nullptr);

    // MainWindow's place, where this window stands: the top-left corner of the area
    // inside the frame, so the two frames line up once the window manager has framed them.
    void setHomePosition(const QPoint& position);
    // Back to MainWindow's place and to the front; the field designer takes the keyboard.
    void returnHome();

signals:
    void returnedHome();
    // "Close": the project is to be closed.
    void closeProjectRequested();
    // MainWindow is to stand where this window stood last (inside its frame).
    void closedAt(const QPoint& position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildBanner();
    void buildSteps();
    QWidget* buildCommands();

    shell::AppContext context_;
    QPoint home_;
};

} // namespace designer

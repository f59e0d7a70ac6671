#pragma once

#include "shell/appcontext.h"

#include <QWidget>

class QLabel;

namespace designer {

// The black full-screen window behind all designer windows, showing the desktop picture
// stretched over all but a strip at the bottom.
class DesktopBackdrop : public QWidget
{
    Q_OBJECT
public:
    explicit DesktopBackdrop(const shell::AppContext& context, QWidget* parent = nullptr);

    // The open backdrop, loaded (not shown) when there is none.
    static DesktopBackdrop* obtain(const shell::AppContext& context);

    // The picture Theme.ini names, or the program's own desktop picture when it names
    // none or "desktop.jpg".
    static QString pictureFile(const QString& programFolder);

private:
    void coverPrimaryScreen();

    QLabel* picture_;
};

// Keeps the backdrop behind a window, as long as it is on: the backdrop hides while the
// window is minimised and comes back, behind it, when the window is restored.
class BackdropKeeper : public QObject
{
    Q_OBJECT
public:
    BackdropKeeper(QWidget* keptWindow, const shell::AppContext& context);

    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keep();

    QWidget* keptWindow_;
    shell::AppContext context_;
    bool enabled_ = true;
};

} // namespace designer

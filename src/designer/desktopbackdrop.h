#pragma once

#include "shell/appcontext.h"

#include <QWidget>

namespace shell {
class PictureArea;
}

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
    // Closes the backdrop and shows a new one, which reads Theme.ini again.
    static DesktopBackdrop* showAnew(const shell::AppContext& context);

    bool hasPicture() const;

private:
    void coverPrimaryScreen();

    shell::PictureArea* picture_;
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

#include "shell/firstpaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

namespace shell {

namespace {

constexpr int fallbackMs = 1000;

// Waits for the window's first expose; the paint that follows it runs in the same
// event, so the work is queued behind it.
class FirstPaintWait : public QObject
{
public:
    FirstPaintWait(QWidget* window, std::function<void()> work)
        : QObject(window)
        , work_(std::move(work))
    {
        window->windowHandle()->installEventFilter(this);
        QTimer::singleShot(fallbackMs, this, &FirstPaintWait::run);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QTimer::singleShot(0, this, &FirstPaintWait::run);
        return false;
    }

private:
    void run()
    {
        if (!work_)
            return;
        const std::function<void()> work = std::exchange(work_, nullptr);
        deleteLater();
        work();
    }

    std::function<void()> work_;
};

} // namespace

void afterFirstPaint(QWidget* window, std::function<void()> work)
{
    const QWindow* handle = window->window()->windowHandle();
    if (!window->isVisible() || !handle || handle->isExposed()) {
        work();
        return;
    }
    new FirstPaintWait(window->window(), std::move(work));
}

} // namespace shell

/*
 * Runs work on a pool thread through QtConcurrent while a nested event loop keeps the window
 * responsive. The work's progress callback writes two atomics and returns false once Cancel has
 * set the stop flag. A timer copies the atomics into a window-modal dialog every 50 ms.
 */
#include "exchange/backgroundwork.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent>
#include <atomic>

namespace exchange {

bool runWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(const store::ExchangeProgress& progress)>& work)
{
    std::atomic<qint64> done = 0;
    std::atomic<qint64> total = 0;
    std::atomic_bool stop = false;
    const store::ExchangeProgress progress = [&](qint64 now, qint64 of) {
        done = now;
        total = of;
        return !stop.load();
    };

    QProgressDialog dialog(label, QObject::tr("Cancel"), 0, 1000, parent);
    dialog.setObjectName(QStringLiteral("Progress"));
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(400);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setValue(0);
    QObject::connect(&dialog, &QProgressDialog::canceled, &dialog, [&stop] { stop = true; });

    QTimer ticks;
    ticks.setInterval(50);
    QObject::connect(&ticks, &QTimer::timeout, &dialog, [&] {
        const qint64 of = total;
        // The bar stays put until a total is known; done 250 of 400 gives 625 of 1000, and min
        // caps an overshoot at 1000.
        if (of > 0)
            dialog.setValue(int(std::min<qint64>(1000, done * 1000 / of)));
    });
    ticks.start();

    QEventLoop waiting;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &waiting, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&] { work(progress); }));
    waiting.exec();
    ticks.stop();
    dialog.reset();
    // Reports whether Cancel was pressed, even if the work had finished by then.
    return !stop;
}

} // namespace exchange

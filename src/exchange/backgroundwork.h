#pragma once

#include "store/exchange.h"

#include <QString>
#include <functional>

class QWidget;

namespace exchange {

// Runs work on a thread of its own while the window stays responsive and a progress
// dialog (after a moment) shows how far it has come; Cancel asks the work to stop
// through the progress it is handed. Returns once the work has ended: false when it was
// asked to stop.
bool runWithProgress(QWidget* parent, const QString& label,
                     const std::function<void(const store::ExchangeProgress& progress)>& work);

} // namespace exchange

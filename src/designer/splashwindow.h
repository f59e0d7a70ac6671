#pragma once

#include "shell/visibletimer.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QWidget>

namespace designer {

// The picture window that frames the program: "Loading..." for two seconds at start,
// "See you soon" for two seconds at the end.
class SplashWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Moment { Start, End };

    explicit SplashWindow(Moment moment, QRandomGenerator& random = *QRandomGenerator::global(),
                          QWidget* parent = nullptr);

    // The five addresses, one of which is shown at random.
    static QStringList webAddresses();
    static QString pickWebAddress(QRandomGenerator& random);

signals:
    // Two seconds have passed, or the user closed the window before that.
    void timeUp();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLines(Moment moment, const QString& address);

    shell::VisibleTimer timer_;
};

} // namespace designer

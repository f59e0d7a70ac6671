#pragma once

#include <QWidget>

namespace shell {

// What the windows of the programs do alike, done here once. A window relabels its texts
// each time it is shown (the viewer speaks the language of its package), Escape does
// what the window says (it closes, unless the window has something to finish first),
// and closed() comes exactly once after each time the window was shown (or opened on
// something without showing) and then closed.
class Window : public QWidget
{
    Q_OBJECT
public:
    explicit Window(const QString& objectName, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::Window);

signals:
    // The window's close went through: it has put its work away.
    void closed();

protected:
    // The texts that follow the viewer's language.
    virtual void applyInterfaceTexts() {}
    // Escape, whichever control has the focus.
    virtual void escape();
    // Asked as the window is about to close; false keeps it open (a save that failed).
    virtual bool mayClose() { return true; }
    // The window is closing: what it does before closed() (stop its work, keep its place).
    virtual void closing() {}

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) final;

private:
    bool closedReported_ = false;
};

} // namespace shell

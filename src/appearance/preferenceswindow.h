#pragma once

#include "shell/appcontext.h"

#include <QWidget>

class QLineEdit;

namespace appearance {

// "Preferences": the desktop picture, the designer's one setting. Shows the choice kept
// in Theme.ini, resets it to the program's own picture ("Default...") or takes one from
// the picture picker ("Change..."), and saves it when it closes. Object name Form11.
class PreferencesWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PreferencesWindow(const shell::AppContext& context, QWidget* parent = nullptr);
    ~PreferencesWindow() override;

    QString choice() const;

signals:
    // Theme.ini now holds the choice shown at closing (or the user was told why not).
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void setChoice(const QString& choice);
    void openPicker();

    shell::AppContext context_;
    QLineEdit* choice_ = nullptr;
    bool loaded_ = false; // a change tells the user when it takes effect, once loading is over
    bool closedOnce_ = false;
};

} // namespace appearance

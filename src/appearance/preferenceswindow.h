#pragma once

#include "shell/appcontext.h"
#include "shell/window.h"

class QLineEdit;

namespace appearance {

// "Preferences": the desktop picture, the designer's one setting. Shows the choice kept
// in Theme.ini, resets it to the program's own picture ("Default...") or takes one from
// the picture picker ("Change..."), and saves it when it closes; closed() then tells
// that Theme.ini holds the choice shown (or that the user was told why not).
class PreferencesWindow : public shell::Window
{
    Q_OBJECT
public:
    explicit PreferencesWindow(const shell::AppContext& context, QWidget* parent = nullptr);
    ~PreferencesWindow() override;

    QString choice() const;

protected:
    void closing() override;

private:
    void buildControls();
    void setChoice(const QString& choice);
    void openPicker();

    shell::AppContext context_;
    QLineEdit* choice_ = nullptr;
    bool loaded_ = false; // a change tells the user when it takes effect, once loading is over
};

} // namespace appearance

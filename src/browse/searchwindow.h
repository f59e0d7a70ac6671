#pragma once

#include "appcontext.h"
#include "listlook.h"

#include <QWidget>

namespace browse {

// "Data Search": every record line that holds the text, case-insensitively. Object
// name Form10.
class SearchWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SearchWindow(const shell::AppContext& context, QWidget* parent = nullptr);
    ~SearchWindow() override;

    void open(const QString& projectFolder, const ListLook& look);

signals:
    // A result was opened; the window closes right after.
    void recordChosen(int n);
    // The window closed, however.
    void closed();
};

} // namespace browse

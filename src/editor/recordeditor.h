#pragma once

#include "appcontext.h"

#include <QWidget>

namespace editor {

// The "Run Database" window: one record at a time as field labels beside a text box,
// with the record commands. Object name Form5 in ledora, Form1 in vudozur.
class RecordEditor : public QWidget
{
    Q_OBJECT
public:
    explicit RecordEditor(const shell::AppContext& context, QWidget* parent = nullptr);
    ~RecordEditor() override;

    // Shows the project: the field column, the style of Field.ini and record 1.
    void openProject(const QString& projectFolder, const QString& title);

    // Shows record n (the record list and search use this after opening a record). The
    // caller has saved the record shown before, or does not need it.
    void showRecord(int n);

    int currentRecord() const;
    QString projectFolder() const;

signals:
    // "Edit this Database" (ledora): the designer unticks its Run box before the
    // editor closes.
    void editRequested();
    // The editor has saved, written Start.ini and closed its record windows.
    void closed();
};

} // namespace editor

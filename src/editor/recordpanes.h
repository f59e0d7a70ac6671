#pragma once

#include "store/fieldini.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QStringList>

namespace editor {

// The field column and the record box share one look: the project's colours and style in
// a fixed-pitch font, so that label line k and value line k stand level.

void applyLook(QPlainTextEdit* box, const store::ProjectLook& look);

// Text1: a multi-line box without scroll bars of its own. Lines never wrap, so each line
// stays level with its label.
QPlainTextEdit* makeRecordBox(QWidget* parent);

// FIEL: the field labels, drawn exactly as the record box draws its lines. It follows the
// record box when that box scrolls its own lines. A label too long for the column ends in
// an ellipsis a space clear of its value, and shows whole as the line's tooltip.
class FieldColumn : public QPlainTextEdit
{
    Q_OBJECT
public:
    FieldColumn(QPlainTextEdit* recordBox, QWidget* parent);

    void setFields(const QStringList& fields);

    // The label of line `line` as given, whether or not it is shown whole.
    QString fieldAt(int line) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void showFields();
    void padToFollowRecordBox();
    void followRecordBox();

    QPlainTextEdit* recordBox_;
    QStringList fields_;
    QStringList shown_;
};

} // namespace editor

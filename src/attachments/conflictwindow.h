#pragma once

#include "attachments/opensonrecord.h"
#include "shell/appcontext.h"
#include "shell/window.h"
#include "store/conflicts.h"

#include <QList>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace shell {
class PictureArea;
}

namespace attachments {

// "Versions of record N": what a synchroniser kept apart when the record, its note,
// ledger, links or photo was changed on two computers at once. The two versions stand
// side by side with the lines that differ marked; the user keeps one, keeps both (the
// other version becomes a new record) or edits this computer's side into a merge and
// keeps that. Each choice removes the conflict copy; the window closes when none is
// left. Nothing is decided by closing it.
class ConflictWindow : public shell::Window, public OpensOnRecord
{
    Q_OBJECT
public:
    explicit ConflictWindow(const shell::AppContext& context, QWidget* parent = nullptr);

    void open(std::shared_ptr<store::Project> project, int n, const shell::RecordLook& look) override;

protected:
    void applyInterfaceTexts() override;
    bool mayClose() override;

private:
    void buildControls();
    // Takes the record's conflict copies afresh; false when none is left.
    bool takeConflicts();
    void showConflict(int index);
    void showSides(const store::ConflictCopy& conflict);
    void markDifferences();
    void keepThisSide();
    void resolve(store::Resolution how);
    // After a choice: the next copy, or the window closes.
    void showWhatIsLeft();
    bool isMerging() const;
    const store::ConflictCopy& shownConflict() const { return conflicts_[shown_]; }

    shell::AppContext context_;
    std::shared_ptr<store::Project> project_;
    int record_ = 0;
    QList<store::ConflictCopy> conflicts_;
    int shown_ = 0;
    bool opened_ = false;

    QLabel* intro_ = nullptr;
    QComboBox* choice_ = nullptr;
    QLabel* thisCaption_ = nullptr;
    QLabel* otherCaption_ = nullptr;
    QPlainTextEdit* thisText_ = nullptr;
    QPlainTextEdit* otherText_ = nullptr;
    shell::PictureArea* thisPhoto_ = nullptr;
    shell::PictureArea* otherPhoto_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* keepThis_ = nullptr;
    QPushButton* keepOther_ = nullptr;
    QPushButton* keepBoth_ = nullptr;
    QPushButton* later_ = nullptr;
};

} // namespace attachments

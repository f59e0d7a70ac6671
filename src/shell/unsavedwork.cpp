/*
 * Asks whether a window whose save failed may close anyway; if the user agrees, the text goes to
 * the clipboard and to the store's folder of unsaved texts before the answer is returned.
 */
#include "shell/unsavedwork.h"

#include "shell/dialogs.h"
#include "store/unsavedtexts.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QObject>

namespace shell {

bool mayCloseWithoutSaving(QWidget* window, const QString& failure, const QString& what, const QString& text)
{
    const QString question =
        QObject::tr(
            "%1\n\nKeep this window open and close it again once the file can be written, or close it "
            "without saving? Your text then goes to the clipboard and is kept in the folder %2.")
            .arg(failure, QDir::toNativeSeparators(store::unsavedTextsFolder()));
    // Declining keeps the window open with its text untouched, and nothing is copied or kept.
    if (!askCloseWithoutSaving(window, question))
        return false;
    // The clipboard is filled first, so the text is still somewhere if keeping it in the folder
    // fails below.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    // Failing to keep the text only warns; the window still closes.
    if (!store::keepUnsavedText(what, text)) {
        showWarning(window,
                    QObject::tr("Your text could not be kept in %1 either; it is on the clipboard only.")
                        .arg(QDir::toNativeSeparators(store::unsavedTextsFolder())));
    }
    return true;
}

} // namespace shell

/*
 * Runs the whole edit of a downloaded capture: it asks for the limits in a modal dialog, reports
 * entries that give none, announces the trim and applies it to the caller's channels. It returns
 * true only when the trim was applied, so the caller can tell whether the data changed.
 */
#include "reports/edit_data_command.h"

#include "capture/trim.h"
#include "capture/trim_entry.h"
#include "reports/frm_edit_data.h"
#include "ui/dialogs.h"

namespace reports {

bool editCapturedData(QWidget* parent, ui::SettingsStore& store, capture::TChannels& channels) {
    capture::TrimEntries entries;
    bool accepted = false;
    {
        // A new dialog for each use, gone before anything else is shown.
        TFrmEditData dialog(store, parent);
        accepted = dialog.exec() == QDialog::Accepted;
        // The entries are read inside this block because the dialog and its fields are destroyed
        // at the closing brace.
        entries =
            capture::TrimLimitsFromEntries(dialog.startText().toStdString(),
                                           dialog.endText().toStdString(), dialog.adjustOrigin());
    }
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    if (!entries.limits) {
        dialogs.error(parent, QString::fromStdString(entries.error));
        return false;
    }
    if (!accepted) {
        return false;
    }
    dialogs.message(parent, QString::fromStdString(capture::TrimConfirmationText(*entries.limits)));
    const capture::TrimOutcome outcome = capture::TrimCapture(channels, *entries.limits);
    if (!outcome.applied) {
        dialogs.error(parent, QString::fromStdString(outcome.error));
        return false;
    }
    return true;
}

} // namespace reports

/*
 * Runs the trim as one sequence: dialog, conversion of the entries, message, trim of a copy,
 * replacement in the document. Each early return comes before the document is touched.
 */
#include "reports/ui/trim_command.h"

#include "capture/capture_document.h"
#include "capture/trim.h"
#include "capture/trim_entry.h"
#include "reports/ui/trim_dialog.h"
#include "ui/dialogs.h"

namespace reports {

bool trimFromDialog(QWidget* parent, ui::SettingsStore& store, capture::CaptureDocument& document) {
    capture::TrimEntries entries;
    bool accepted = false;
    {
        // A new dialog for each use, gone before anything else is shown.
        TrimDialog dialog(store, parent);
        accepted = dialog.exec() == QDialog::Accepted;
        entries =
            capture::trimLimitsFromEntries(dialog.startText().toStdString(),
                                           dialog.endText().toStdString(), dialog.adjustOrigin());
    }
    ui::Dialogs& dialogs = ui::Dialogs::instance();
    // Tested before the dialog's result, so entries that do not convert bring up the error box
    // even after a cancel.
    if (!entries.limits) {
        dialogs.error(parent, QString::fromStdString(entries.error));
        return false;
    }
    if (!accepted) {
        return false;
    }
    dialogs.message(parent, QString::fromStdString(capture::trimConfirmationText(*entries.limits)));
    // The trim works on this local copy, so the document keeps its tables when the outcome is not
    // applied.
    capture::Channels trimmed = document.channels();
    const capture::TrimOutcome outcome = capture::trimCapture(trimmed, *entries.limits);
    if (!outcome.applied) {
        dialogs.error(parent, QString::fromStdString(outcome.error));
        return false;
    }
    document.replaceWithTrimmed(capture::edgeTablesOf(trimmed), outcome.movedTicks);
    return true;
}

} // namespace reports

/*
 * Builds a dialog's accept and cancel pair and wires the box's signals to the dialog, so a caller
 * only lays it out.
 */
#include "ui/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace ui {

DialogButtons acceptCancelButtons(QDialog* dialog) {
    // The dialog is the box's parent and deletes it, so the returned pointers must not outlive the
    // dialog.
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* accept = box->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("acceptButton"));
    box->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return {box, accept};
}

} // namespace ui

#pragma once

class QDialog;
class QDialogButtonBox;
class QPushButton;

namespace ui {

// A dialog's "Aceptar" and "Cancelar" (named acceptButton and cancelButton), which accept and
// reject it; the dialog puts the box in its layout and may enable "Aceptar" as it sees fit.
struct DialogButtons {
    QDialogButtonBox* box = nullptr;
    QPushButton* accept = nullptr;
};
DialogButtons acceptCancelButtons(QDialog* dialog);

} // namespace ui

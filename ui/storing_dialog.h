#pragma once

#include <QDialog>

namespace ui {

// A dialog that stores its settings at every closing, whichever way it closes (a button, the
// close box, Escape). A store that fails is shown in the error box, and the dialog closes all
// the same with the result asked for: a settings file that cannot be written must not hold the
// operator in a modal dialog.
class StoringDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    // Every closing ends here: storeSettings first, guarded, then the close.
    void done(int result) final;

protected:
    // Stores what the dialog holds; throws (settings::WriteError) when it cannot.
    virtual void storeSettings() = 0;
};

} // namespace ui

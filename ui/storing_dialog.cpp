/*
 * Stores before QDialog::done, so handlers of finished() run after the store.
 */
#include "ui/storing_dialog.h"

#include "ui/guarded.h"

namespace ui {

void StoringDialog::done(int result) {
    guarded(this, [this] { storeSettings(); });
    QDialog::done(result);
}

} // namespace ui

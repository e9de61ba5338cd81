/*
 * Shows a std::exception thrown by a handler in the error box; other exception types pass through.
 */
#include "ui/guarded.h"

#include "ui/dialogs.h"

#include <exception>

namespace ui {

void guarded(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        Dialogs::instance().error(parent, QString::fromUtf8(e.what()));
    }
}

} // namespace ui

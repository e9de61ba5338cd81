#pragma once

class QWidget;
namespace capture {
class CaptureDocument;
}
namespace ui {
class SettingsStore;
}

namespace reports {

// "Editar Datos": asks for the limits in a new "Editar Datos descargados" dialog over parent.
// After it closes, whichever way, both entries are converted (start first); when it closed with
// "Ejecutar" the limits are shown in a message box and the document's three tables are
// replaced by their trim, its marks moved as the edges were. True when they were; a conversion or a
// trim that fails is shown in the error box and changes nothing.
bool trimFromDialog(QWidget* parent, ui::SettingsStore& store, capture::CaptureDocument& document);

} // namespace reports

#pragma once

#include "ui/storing_dialog.h"

class QLabel;
namespace ui {
class FirstActivation;
class SettingsStore;
} // namespace ui

namespace probe {

// "Configura Conexión": the connection preferences of section "Connect", loaded at every
// opening and stored at every closing, whichever way it closes; there is no cancel. It is a
// preferences page only: the port "Conectar" opens stays the settings key "Probe"/"Device".
class ConnectionSettingsDialog : public ui::StoringDialog {
    Q_OBJECT
public:
    explicit ConnectionSettingsDialog(ui::SettingsStore& store, QWidget* parent = nullptr);

    // What the dialog's COM ports are not: the device "Conectar" opens, and where it is chosen.
    // The tooltip of the dialog's port list and of the button that opens the dialog.
    static QString portInUseNote(const QString& device);
    // Names device, the one "Conectar" opens now, over the port list.
    void showPortInUse(const QString& device);

private:
    void build();
    void buildOptionsPanel();
    void buildPicturePanel();
    void loadPicture();
    // The twelve "Connect" preferences into the controls, in the order of the key table: from
    // the settings, or their defaults while the dialog is being built.
    void showPreferences(bool fromSettings);
    // The geometry and the twelve "Connect" preferences, at every closing: the close box,
    // "Cerrar" and Escape alike.
    void storeSettings() override;

    ui::SettingsStore& m_store;
    ui::FirstActivation* m_firstActivation = nullptr;
    QLabel* m_picture = nullptr;
};

} // namespace probe

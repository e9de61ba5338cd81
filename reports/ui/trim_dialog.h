#pragma once

#include "ui/storing_dialog.h"

#include <QString>

class QCheckBox;
class QLineEdit;
namespace ui {
class FirstActivation;
class SettingsStore;
} // namespace ui

namespace reports {

// "Editar Datos descargados": the trim's two entries in milliseconds and the origin check box.
// Created for one use; its first activation restores its geometry and the three entries, and
// every closing stores them as typed: "Ejecutar" gives the Accepted result, "Cancelar", the
// close box and Escape the Rejected one.
class TrimDialog : public ui::StoringDialog {
    Q_OBJECT
public:
    explicit TrimDialog(ui::SettingsStore& store, QWidget* parent = nullptr);

    QString startText() const;
    QString endText() const;
    bool adjustOrigin() const;

private:
    void build();
    void firstActivated();
    // The geometry and the three entries as typed.
    void storeSettings() override;

    ui::SettingsStore& m_store;
    ui::FirstActivation* m_firstActivation = nullptr;
    QLineEdit* m_startField = nullptr;
    QLineEdit* m_endField = nullptr;
    QCheckBox* m_adjustOriginBox = nullptr;
};

} // namespace reports

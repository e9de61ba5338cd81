#pragma once

#include <QDialog>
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
class TrimDialog : public QDialog {
    Q_OBJECT
public:
    explicit TrimDialog(ui::SettingsStore& store, QWidget* parent = nullptr);

    QString startText() const;
    QString endText() const;
    bool adjustOrigin() const;

    // Every closing ends here; storeEntries stores first. A store that fails is shown in
    // the error box, and the dialog closes all the same with the result asked for.
    void done(int result) override;

private:
    void build();
    void firstActivated();
    void storeEntries();

    ui::SettingsStore& m_store;
    ui::FirstActivation* m_firstActivation = nullptr;
    QLineEdit* m_startField = nullptr;
    QLineEdit* m_endField = nullptr;
    QCheckBox* m_adjustOriginBox = nullptr;
};

} // namespace reports

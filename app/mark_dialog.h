#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;

namespace app {

// "Marca": a mark's name and its note of a few lines, with "Aceptar" and "Cancelar".
class MarkDialog : public QDialog {
    Q_OBJECT
public:
    MarkDialog(const QString& name, const QString& note, QWidget* parent);

    QString name() const;
    // The note as typed, line breaks as "\n".
    QString note() const;

private:
    QLineEdit* m_nameField = nullptr;
    QPlainTextEdit* m_noteField = nullptr;
};

} // namespace app

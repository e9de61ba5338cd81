#include "app/mark_dialog.h"

#include "capture/capture_marks.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace app {

MarkDialog::MarkDialog(const QString& name, const QString& note, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("markDialog"));
    setWindowTitle(QStringLiteral("Marca"));
    auto* layout = new QFormLayout(this);
    m_nameField = new QLineEdit(name, this);
    m_nameField->setObjectName(QStringLiteral("nameField"));
    m_nameField->setMaxLength(static_cast<int>(capture::kMaxMarkNameBytes));
    m_noteField = new QPlainTextEdit(note, this);
    m_noteField->setObjectName(QStringLiteral("noteField"));
    m_noteField->setTabChangesFocus(true);
    layout->addRow(QStringLiteral("Nombre:"), m_nameField);
    layout->addRow(QStringLiteral("Nota:"), m_noteField);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* accept =
        buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    accept->setObjectName(QStringLiteral("acceptButton"));
    accept->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

QString MarkDialog::name() const {
    return m_nameField->text().trimmed();
}

QString MarkDialog::note() const {
    // A pasted CR LF keeps its line break only.
    return m_noteField->toPlainText().remove(QLatin1Char('\r'));
}

} // namespace app

/*
 * Builds the form that edits one mark's name and note, and hands back what was typed, tidied. The
 * caller runs it modally and reads name() and note() only after acceptance; nothing here touches
 * the document.
 */
#include "app/mark_dialog.h"

#include "capture/capture_marks.h"
#include "ui/dialog_buttons.h"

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
    // setMaxLength counts UTF-16 units, not bytes, so a name with accents may hold more bytes than
    // this number; editAt still puts the result through capture::markError.
    m_nameField->setMaxLength(static_cast<int>(capture::kMaxMarkNameBytes));
    m_noteField = new QPlainTextEdit(note, this);
    m_noteField->setObjectName(QStringLiteral("noteField"));
    // Tab leaves the note for the next control instead of typing a tab into it.
    m_noteField->setTabChangesFocus(true);
    layout->addRow(QStringLiteral("Nombre:"), m_nameField);
    layout->addRow(QStringLiteral("Nota:"), m_noteField);
    const ui::DialogButtons buttons = ui::acceptCancelButtons(this);
    buttons.accept->setDefault(true);
    layout->addRow(buttons.box);
}

QString MarkDialog::name() const {
    return m_nameField->text().trimmed();
}

QString MarkDialog::note() const {
    // A pasted CR LF keeps its line break only.
    return m_noteField->toPlainText().remove(QLatin1Char('\r'));
}

} // namespace app

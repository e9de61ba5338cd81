/*
 * Routes the program's questions, messages and file choices through one replaceable object, shown
 * as modal Qt boxes unless another is installed. Callers reach it through instance() on each use,
 * so a replacement takes effect from the next call. Both file choices share one helper and differ
 * only in their modes.
 */
#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace ui {

namespace {
// Not owned: whoever installs an object keeps it alive until it is replaced. Null selects the real
// boxes.
Dialogs* g_installed = nullptr;
}

Dialogs& Dialogs::instance() {
    static MessageBoxDialogs real;
    return g_installed != nullptr ? *g_installed : real;
}

void Dialogs::install(Dialogs* dialogs) {
    // Passing null brings the real boxes back.
    g_installed = dialogs;
}

void MessageBoxDialogs::error(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QCoreApplication::applicationName(), message);
}

void MessageBoxDialogs::message(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, QCoreApplication::applicationName(), text);
}

bool MessageBoxDialogs::confirm(QWidget* parent, const QString& text) {
    // Every confirmation guards something that cannot be undone (the probe's table, its
    // options), so Enter or Escape alone answers "Cancelar".
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}

Dialogs::SaveAnswer MessageBoxDialogs::askToSave(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(), question,
                    QMessageBox::NoButton, parent);
    QPushButton* save = box.addButton(QStringLiteral("Guardar"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("Descartar"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    // With custom buttons the answer is read from the clicked button, not from exec()'s result.
    if (box.clickedButton() == save) {
        return SaveAnswer::Save;
    }
    // Escape or closing the box counts as cancel, so only an explicit click discards.
    return box.clickedButton() == discard ? SaveAnswer::Discard : SaveAnswer::Cancel;
}

namespace {
QString askFileName(QWidget* parent, const FileChoice& choice, QFileDialog::AcceptMode mode,
                    QFileDialog::FileMode files) {
    QFileDialog dialog(parent, choice.caption, choice.start, choice.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(files);
    // With suffix "qcap", a typed "probe" comes back as "probe.qcap".
    dialog.setDefaultSuffix(choice.suffix);
    // value(0) gives an empty string rather than failing if the list is empty.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}
} // namespace

QString MessageBoxDialogs::saveFileName(QWidget* parent, const FileChoice& choice) {
    // AnyFile admits a name that does not exist yet; AcceptSave makes the dialog ask before
    // replacing one that does.
    return askFileName(parent, choice, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString MessageBoxDialogs::openFileName(QWidget* parent, const FileChoice& choice) {
    return askFileName(parent, choice, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

} // namespace ui

#pragma once

#include <QString>

class QWidget;

namespace ui {

// What a file dialog offers.
struct FileChoice {
    QString caption;
    QString start;  // the folder it opens in; for a save, with the name it proposes
    QString filter; // "Capturas de Quonstrel (*.qcap)"
    QString suffix; // given to a name typed without one
};

// Every message box and file dialog the program shows goes through here, so tests can answer
// them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The standard error box for a failed operation.
    virtual void error(QWidget* parent, const QString& message) = 0;
    // A plain message box with one OK button, titled with the application title.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The confirmation dialog (question icon, caption "Confirm", OK and Cancel); true for OK.
    // Cancel is its default and Escape button: what it guards is lost for good.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // Whether to save before going on: "Guardar", "Descartar" or "Cancelar", Cancelar the
    // default (the window's own question, "¿Guardar …?").
    enum class SaveAnswer { Save, Discard, Cancel };
    virtual SaveAnswer askToSave(QWidget* parent, const QString& question) = 0;
    // The file chosen to write, empty when cancelled; an existing one only once the user agreed
    // to replace it.
    virtual QString saveFileName(QWidget* parent, const FileChoice& choice) = 0;
    // The file chosen to read, empty when cancelled.
    virtual QString openFileName(QWidget* parent, const FileChoice& choice) = 0;

    // The one instance in use; the program's own boxes unless a test installed another.
    static Dialogs& instance();
    static void install(Dialogs* dialogs);
};

// The real boxes and file dialogs.
class MessageBoxDialogs : public Dialogs {
public:
    void error(QWidget* parent, const QString& message) override;
    void message(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    SaveAnswer askToSave(QWidget* parent, const QString& question) override;
    QString saveFileName(QWidget* parent, const FileChoice& choice) override;
    QString openFileName(QWidget* parent, const FileChoice& choice) override;
};

} // namespace ui

#pragma once

#include <QString>

class QWidget;

namespace ui {

// Every message box the program shows goes through here, so tests can answer them.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The standard error box for a failed operation.
    virtual void error(QWidget* parent, const QString& message) = 0;
    // A plain message box with one OK button, titled with the application title.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // The confirmation dialog (question icon, caption "Confirm", OK and Cancel); true for OK.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;

    // The one instance in use; the program's own boxes unless a test installed another.
    static Dialogs& instance();
    static void install(Dialogs* dialogs);
};

// The real boxes.
class MessageBoxDialogs : public Dialogs {
public:
    void error(QWidget* parent, const QString& message) override;
    void message(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
};

} // namespace ui

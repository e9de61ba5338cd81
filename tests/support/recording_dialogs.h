#pragma once

#include "ui/dialogs.h"

#include <QString>
#include <QStringList>

// Answers every message box and keeps what it was asked; installed for as long as it lives.
class RecordingDialogs : public ui::Dialogs {
public:
    RecordingDialogs() { ui::Dialogs::install(this); }
    ~RecordingDialogs() override { ui::Dialogs::install(nullptr); }
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    void error(QWidget*, const QString& text) override { errors << text; }
    void message(QWidget*, const QString& text) override { messages << text; }
    bool confirm(QWidget*, const QString& text) override {
        confirmations << text;
        return confirmAnswer;
    }

    QStringList errors;
    QStringList messages;
    QStringList confirmations;
    bool confirmAnswer = true;
};

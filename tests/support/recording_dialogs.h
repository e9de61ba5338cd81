#pragma once

#include "ui/dialogs.h"

#include <QString>
#include <QStringList>

#include <vector>

// Answers every message box and file dialog and keeps what it was asked; installed for as long
// as it lives. File dialogs take their answers from fileAnswers in order, and are cancelled
// when none is left.
class RecordingDialogs : public ui::Dialogs {
public:
    RecordingDialogs() { ui::Dialogs::install(this); }
    ~RecordingDialogs() override { ui::Dialogs::install(nullptr); }
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    void error(QWidget* parent, const QString& text) override {
        errors << text;
        errorParents.push_back(parent);
    }
    void message(QWidget*, const QString& text) override { messages << text; }
    bool confirm(QWidget*, const QString& text) override {
        confirmations << text;
        return confirmAnswer;
    }

    SaveAnswer askToSave(QWidget*, const QString& question) override {
        saveQuestions << question;
        return saveAnswer;
    }

    QString saveFileName(QWidget*, const ui::FileChoice& choice) override {
        return answerFile(choice);
    }
    QString openFileName(QWidget*, const ui::FileChoice& choice) override {
        return answerFile(choice);
    }

    QStringList errors;
    std::vector<QWidget*> errorParents; // the window each error box was shown over
    QStringList messages;
    QStringList confirmations;
    bool confirmAnswer = true;
    QStringList saveQuestions;
    SaveAnswer saveAnswer = SaveAnswer::Cancel;
    QStringList fileAnswers;
    std::vector<ui::FileChoice> fileChoices; // what each file dialog offered

private:
    QString answerFile(const ui::FileChoice& choice) {
        fileChoices.push_back(choice);
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
};

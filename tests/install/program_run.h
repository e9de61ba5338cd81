#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <filesystem>

// Running a program as the installation tests do: to its end, from a working folder, with its
// outputs kept.
struct ProgramRun {
    int exitCode = -1; // -1: it did not start, crashed or never ended
    QString out;
    QString err;
};

// program with arguments in workingFolder; asNobody drops root for good in the child.
ProgramRun run(const QString& program, const QStringList& arguments, const QString& workingFolder,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
               bool asNobody = false);

QString text(const std::filesystem::path& path);

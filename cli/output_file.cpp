#include "cli/output_file.h"

#include "cli/file_error.h"

#include <QFile>
#include <QSaveFile>

namespace cli {

void writeOutput(const std::string& file, const QByteArray& bytes, std::ostream& standardOutput) {
    if (file == "-") {
        standardOutput.write(bytes.constData(), bytes.size());
        standardOutput.flush();
        if (!standardOutput) {
            throw FileError("cannot write to standard output");
        }
        return;
    }
    QSaveFile out(QFile::decodeName(QByteArray::fromStdString(file)));
    // commit() does not report a failure of the flush it starts with, so flush first.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() ||
        !out.commit()) {
        throw FileError("cannot write " + file + ": " + out.errorString().toStdString());
    }
}

} // namespace cli

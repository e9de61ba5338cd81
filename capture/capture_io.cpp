/*
 * Connects capture files on disk with the text format, and turns each failure into an exception
 * whose message names the path. Reading separates two cases by type: the system could not deliver
 * the file, or its content is no capture. readSavedCapture does the work and readCaptureFile drops
 * the marks from its result.
 */
#include "capture/capture_io.h"

#include "capture/capture_file.h"
#include "files/file_writer.h"

#include <QDir>
#include <QFile>

namespace capture {

namespace {

std::string shownName(const QString& path) {
    return QDir::toNativeSeparators(path).toStdString();
}

[[noreturn]] void unreadable(const QString& path, const QFile& file) {
    throw CaptureFileUnreadable("No se puede leer " + shownName(path) + ": " +
                                file.errorString().toStdString());
}

[[noreturn]] void tooLarge(const QString& path) {
    throw CaptureFileDamaged(shownName(path) + ": mide más de " +
                             std::to_string(kMaxCaptureFileBytes) +
                             " bytes; no es un fichero de captura");
}

} // namespace

Channels readCaptureFile(const QString& path) {
    return readSavedCapture(path).channels;
}

SavedCapture readSavedCapture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable(path, file);
    }
    if (file.size() > kMaxCaptureFileBytes) {
        tooLarge(path);
    }
    // One byte more than allowed is asked for, so a file that reported a smaller size, or none,
    // shows itself as too large below without being read to its end.
    const QByteArray bytes = file.read(kMaxCaptureFileBytes + 1);
    // Tested before the content is judged, so a read that broke off halfway is reported as
    // unreadable and not as a damaged capture.
    if (file.error() != QFileDevice::NoError) {
        unreadable(path, file);
    }
    if (bytes.size() > kMaxCaptureFileBytes) {
        tooLarge(path);
    }
    const CaptureFileContents contents = parseCaptureFile(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!contents.channels) {
        throw CaptureFileDamaged(captureFileErrorText(shownName(path), contents.error));
    }
    return {*contents.channels, contents.marks};
}

void writeFileWhole(const QString& path, const QByteArray& bytes) {
    try {
        files::writeFile(
            QFile::encodeName(path).toStdString(),
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    } catch (const files::WriteError& e) {
        throw std::runtime_error("No se puede escribir " + shownName(path) + ": " + e.reason());
    }
}

} // namespace capture

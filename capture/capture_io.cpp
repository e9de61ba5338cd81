#include "capture/capture_io.h"

#include "capture/capture_file.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        unreadable(path, file);
    }
    if (file.size() > kMaxCaptureFileBytes) {
        tooLarge(path);
    }
    const QByteArray bytes = file.read(kMaxCaptureFileBytes + 1);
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
    return *contents.channels;
}

void writeFileWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // commit() does not report a failure of the flush it starts with, so flush first.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.commit()) {
        throw std::runtime_error("No se puede escribir " + shownName(path) + ": " +
                                 file.errorString().toStdString());
    }
}

} // namespace capture

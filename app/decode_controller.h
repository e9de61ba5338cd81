#pragma once

#include "decode/annotation.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QAction;
class QWidget;
namespace capture {
class CaptureDocument;
}
namespace ui {
class SettingsStore;
}
namespace decode {
class DecodeJob;
class DecodedWindow;
struct HostRun;
struct HostCatalog;
} // namespace decode

namespace app {

// Protocol decoding in the window. "Decodificar…" opens the dialog on the installed decoders
// (listed by the decoder host, in the background) and keeps the stacks chosen in the settings
// ("Decodificar"/"Pilas"); every new capture (a download, a capture file, a trim) is then
// decoded in the background, and its annotations go to the diagram and the "Decodificado"
// window. Without the library, the dialog's place is taken by a box that says what to install.
class DecodeController : public QObject {
    Q_OBJECT
public:
    DecodeController(ui::SettingsStore& store, const capture::CaptureDocument& document,
                     QWidget& window);
    ~DecodeController() override;

    QAction* decodeAction() const { return m_decodeAction; }
    QAction* decodedAction() const { return m_decodedAction; }
    // Its entries of "&Sistema", in their order.
    QList<QAction*> menuActions() const { return {m_decodeAction, m_decodedAction}; }
    decode::DecodedWindow* decodedWindow() const { return m_window; }
    const decode::Decoded& decoded() const { return m_decoded; }
    const std::vector<std::string>& stacks() const { return m_stacks; }
    // Stores the stacks and decodes the capture with them.
    void setStacks(const std::vector<std::string>& stacks);

signals:
    void decodedChanged();
    void logged(const QString& message, const QColor& colour);

private:
    void openDialog();
    void listed(const decode::HostCatalog& catalog);
    void decodeCapture();
    void finished(const decode::HostRun& run);

    ui::SettingsStore& m_store;
    const capture::CaptureDocument& m_document;
    QWidget& m_windowParent;
    QAction* m_decodeAction = nullptr;
    QAction* m_decodedAction = nullptr;
    decode::DecodeJob* m_job = nullptr;
    decode::DecodeJob* m_listing = nullptr;
    decode::DecodedWindow* m_window = nullptr;
    std::vector<std::string> m_stacks;
    decode::Decoded m_decoded;
};

} // namespace app

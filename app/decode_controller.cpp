/*
 * Runs the chosen decoder stacks over the capture and passes the outcome to the window, the log
 * and whoever listens to decodedChanged(). Two jobs work apart and answer by signal: one lists the
 * decoders for the dialog, the other decodes. Stacks accepted in the dialog go through setStacks()
 * into the settings and on to decodeCapture(), which new edge tables also call. finished() then
 * replaces m_decoded, the last result, which decoded() hands out by reference.
 */
#include "app/decode_controller.h"

#include "app/log/event_log.h"
#include "capture/capture_document.h"
#include "decode/decoded_text.h"
#include "decode/run/decode_job.h"
#include "decode/stack_choice.h"
#include "decode/ui/decode_dialog.h"
#include "decode/ui/decoded_window.h"
#include "ui/dialogs.h"
#include "ui/guarded.h"
#include "ui/settings_store.h"

#include <QAction>
#include <QWidget>

namespace app {

namespace {

const QString kSection = QStringLiteral("Decodificar");
const QString kStacksKey = QStringLiteral("Pilas");
// Python and the decoders start in about a second; a long capture decodes in tens.
constexpr int kListTimeoutMs = 30'000;
// In milliseconds, as above: 300'000 is five minutes, ten times the limit for listing.
constexpr int kDecodeTimeoutMs = 300'000;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

DecodeController::DecodeController(ui::SettingsStore& store,
                                   const capture::CaptureDocument& document, QWidget& window)
    : QObject(&window), m_store(store), m_document(document), m_windowParent(window),
      m_job(new decode::DecodeJob(this)), m_listing(new decode::DecodeJob(this)),
      m_window(new decode::DecodedWindow(store)) {
    // The stored stacks are in place before a capture arrives, so it is decoded without the dialog
    // having been opened.
    m_stacks =
        decode::splitStacks(m_store.readString(kSection, kStacksKey, QString()).toStdString());
    m_window->setMainWindow(&window);
    m_decodeAction = new QAction(QStringLiteral("Decodificar…"), this);
    m_decodeAction->setObjectName(QStringLiteral("decodeAction"));
    m_decodedAction = new QAction(QStringLiteral("Decodificado"), this);
    m_decodedAction->setObjectName(QStringLiteral("decodedAction"));
    connect(m_decodeAction, &QAction::triggered, this,
            [this] { ui::guarded(&m_windowParent, [this] { openDialog(); }); });
    connect(m_decodedAction, &QAction::triggered, m_window, &decode::DecodedWindow::showAndRaise);
    connect(m_listing, &decode::DecodeJob::listed, this, &DecodeController::listed);
    connect(m_job, &decode::DecodeJob::decoded, this, &DecodeController::finished);
    connect(&m_document, &capture::CaptureDocument::edgeTablesReplaced, this,
            [this] { ui::guarded(&m_windowParent, [this] { decodeCapture(); }); });
}

DecodeController::~DecodeController() {
    // The window was given no parent, so it is deleted by hand; the actions and jobs are children
    // of this object and go with it.
    delete m_window;
}

void DecodeController::openDialog() {
    // Stays disabled until listed() answers, so that the menu cannot ask for a second listing
    // meanwhile.
    m_decodeAction->setEnabled(false);
    m_listing->listDecoders(kListTimeoutMs);
}

void DecodeController::listed(const decode::HostCatalog& catalog) {
    // Enabled before the error is looked at, so that the user can try again after a failure.
    m_decodeAction->setEnabled(true);
    if (catalog.error) {
        ui::Dialogs::instance().error(&m_windowParent,
                                      qs("Decodificar: " + catalog.error->message));
        return;
    }
    auto* dialog = new decode::DecodeDialog(catalog.decoders, m_stacks, &m_windowParent);
    // open() returns at once, so the dialog has to outlive this method and deletes itself when
    // closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { setStacks(dialog->stacks()); });
    dialog->open();
}

void DecodeController::setStacks(const std::vector<std::string>& stacks) {
    m_stacks = stacks;
    m_store.writeString(kSection, kStacksKey, qs(decode::joinStacks(m_stacks)));
    decodeCapture();
}

// Without stacks or a capture the old annotations are emptied at once and no job starts. Otherwise
// they stay until finished() replaces them.
void DecodeController::decodeCapture() {
    if (m_stacks.empty() || !m_document.hasCapture()) {
        m_decoded = {};
        m_window->setDecoded(m_decoded, m_stacks);
        emit decodedChanged();
        return;
    }
    m_job->start(m_document.channels(), m_stacks, kDecodeTimeoutMs);
}

void DecodeController::finished(const decode::HostRun& run) {
    // Taken over even when the run reports an error, so m_decoded and the window then hold what
    // that run delivered.
    m_decoded = run.decoded;
    m_window->setDecoded(m_decoded, m_stacks);
    if (run.error) {
        emit logged(EventLog::now() + qs(" > Decodificar : " + run.error->message), EventLog::kRed);
    }
    for (const decode::DecoderFailure& f : m_decoded.failures) {
        emit logged(EventLog::now() + qs(" > Decodificar : " + f.decoder + " falló en " +
                                         decode::tickUsText(f.reachedTick) + " µs: " + f.message),
                    EventLog::kRed);
    }
    // Failures of single decoders do not suppress the count; only an error of the whole run does.
    if (!run.error) {
        emit logged(
            QStringLiteral("Decodificar : %1 anotaciones").arg(m_decoded.annotations.size()),
            EventLog::kWhite);
    }
    emit decodedChanged();
}

} // namespace app

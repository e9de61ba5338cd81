#pragma once

#include "capture/channel_data.h"
#include "decode/host_records.h"

#include <QObject>

#include <string>
#include <vector>

class QProcess;
class QTimer;

// A capture decoded by the host in the background, for the window: the event loop goes on
// while Python starts and the decoders run. A new start ends the run before it, whose result
// is then never told.
namespace decode {

class DecodeJob : public QObject {
    Q_OBJECT
public:
    explicit DecodeJob(QObject* parent = nullptr);
    ~DecodeJob() override;

    void start(const capture::Channels& channels, const std::vector<std::string>& stacks,
               int timeoutMs);
    // The catalog, in the background as well.
    void listDecoders(int timeoutMs);
    bool running() const;

signals:
    void decoded(const decode::HostRun& run);
    void listed(const decode::HostCatalog& catalog);

private:
    void stop();
    // An error in place of the run's or the catalog's result.
    void tell(bool listing, const HostError& error);
    void finished(QProcess* process, bool listing, int exitCode, bool crashed);
    void startHost(const QStringList& arguments, const QByteArray& input, int timeoutMs,
                   bool listing);

    QProcess* m_process = nullptr;
    QTimer* m_limit = nullptr;
};

} // namespace decode

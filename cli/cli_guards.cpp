// CliRunner's guards: the rule of the files with the trace among them, and the end of a command
// that SIGINT or SIGTERM interrupted.
#include "cli/cli_runner.h"

#include "files/interruption.h"
#include "probe/probe_link.h"

#include <QTimer>

#include <csignal>

namespace cli {

namespace {

// How the rule of the command's files names the serial trace.
const char* const kTraceFileOption = "el fichero de traza";

} // namespace

std::string CliRunner::traceClash() const {
    // The trace is an output like the others: no other output, nor an input, may be it.
    std::vector<NamedFile> outputs;
    if (m_options.repeat) {
        for (int round = 1; round <= m_options.repeat->rounds; ++round) {
            for (NamedFile& output : roundOutputFiles(m_options, round)) {
                outputs.push_back(std::move(output));
            }
        }
        for (NamedFile& output : onceOutputFiles(m_options)) {
            outputs.push_back(std::move(output));
        }
    } else {
        outputs = outputFiles(m_options);
    }
    return filesClashWithTrace(std::move(outputs));
}

void CliRunner::interrupt() {
    if (m_pause) {
        m_pause->quit();
    }
    if (m_link) {
        m_link->abortWait();
    }
}

ExitStatus CliRunner::interruptedStatus() {
    return files::interruption() == SIGTERM ? ExitStatus::Terminated : ExitStatus::Interrupted;
}

void CliRunner::pause(int ms) {
    if (files::interruption() != 0) {
        return;
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    m_pause = &loop;
    loop.exec();
    m_pause = nullptr;
}

std::string CliRunner::filesClashWithTrace(std::vector<NamedFile> outputs) const {
    outputs.insert(outputs.begin(), NamedFile{kTraceFileOption, m_traceFile});
    return filesClash(inputFiles(m_options), outputs);
}

std::string CliRunner::interruptionName() {
    return files::interruption() == SIGTERM ? "SIGTERM" : "SIGINT";
}

ExitStatus CliRunner::interrupted(bool written) {
    m_round = 0;
    // A signal held back during the renames comes once they are done: the outputs are then all
    // written.
    say("Interrumpido por " + interruptionName() +
        (written ? ", con todas las salidas ya escritas"
                 : (m_options.repeat ? "; las rondas terminadas conservan sus ficheros, los de la "
                                       "ronda en curso no se han escrito"
                                     : "; no se ha escrito ninguna salida")));
    return interruptedStatus();
}

} // namespace cli

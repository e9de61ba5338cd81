#include "cli/cli_runner.h"

#include "decode/decoded_text.h"
#include "decode/decoder_info.h"
#include "decode/run/decoder_host.h"

namespace cli {

namespace {

// Python and the decoders' modules start in about a second; a long capture decodes in tens.
constexpr int kCheckTimeoutMs = 30'000;
constexpr int kDecodeTimeoutMs = 300'000;

} // namespace

ExitStatus CliRunner::checkDecoders() {
    const decode::HostRun checked = decode::checkStacks(m_options.outputs.decode, kCheckTimeoutMs);
    if (!checked.error) {
        return ExitStatus::Done;
    }
    // A decoder, option or channel the library does not take, and a library that is not
    // there, are both refused before the probe is touched.
    say("--decode: " + checked.error->message);
    return checked.error->kind == decode::HostErrorKind::Internal ? ExitStatus::BadReply
                                                                  : ExitStatus::Usage;
}

decode::Decoded CliRunner::decodeChannels(const capture::Channels& channels) {
    decode::HostRun run =
        decode::decodeCapture(channels, m_options.outputs.decode, kDecodeTimeoutMs);
    if (run.error) {
        say("No se pudo decodificar: " + run.error->message);
        m_decodeFailed = true;
    }
    for (const decode::DecoderFailure& f : run.decoded.failures) {
        say("El decodificador " + f.decoder + " falló en " + decode::tickUsText(f.reachedTick) +
            " µs: " + f.message);
        m_decodeFailed = true;
    }
    return run.decoded;
}

ExitStatus CliRunner::listDecoders() {
    const decode::HostCatalog catalog = decode::listDecoders(kCheckTimeoutMs);
    if (catalog.error) {
        say(catalog.error->message);
        return catalog.error->kind == decode::HostErrorKind::Missing ? ExitStatus::Usage
                                                                     : ExitStatus::BadReply;
    }
    for (const std::string& line :
         decode::decoderListing(decode::usableDecoders(catalog.decoders))) {
        m_printed += line + '\n';
    }
    return ExitStatus::Done;
}

} // namespace cli

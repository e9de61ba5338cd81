// quonstrel-decode: the decoder host. The window and the command-line tool run it as a child
// only when something is to be decoded, so they never load libsigrokdecode and its Python
// themselves, and a decoder that crashes or hangs takes only this process with it.
//
//   quonstrel-decode list              the installed decoders
//   quonstrel-decode run STACK...      decodes the capture file read on standard input
//   quonstrel-decode check STACK...    whether the library takes the stacks; nothing is read
//
// Records on standard output (decode/host_records.h). Exit status 0: done (a stack that failed
// while running is a "failed" record); 1: the input or the library's start; 2: a stack the
// library does not take; 3: no decoders installed.

#include "capture/capture_file.h"
#include "capture/level_timeline.h"
#include "decode/decoder_spec.h"
#include "decode/host/decoder_library.h"
#include "decode/host/decoder_session.h"
#include "decode/host_records.h"
#include "decode/sample_plan.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char kMissing[] =
    "no hay decodificadores de protocolos instalados (paquete libsigrokdecode4)";

int report(const decode::HostError& error) {
    std::cout << decode::errorRecord(error) << '\n' << std::flush;
    switch (error.kind) {
    case decode::HostErrorKind::Usage:
        return 2;
    case decode::HostErrorKind::Missing:
        return 3;
    case decode::HostErrorKind::Internal:
        return 1;
    }
    return 1;
}

int list(decode::host::DecoderLibrary& library) {
    const std::vector<decode::DecoderInfo> all = library.catalog();
    if (all.empty()) {
        return report({decode::HostErrorKind::Missing, kMissing});
    }
    for (const decode::DecoderInfo& decoder : all) {
        for (const std::string& record : decode::decoderRecords(decoder)) {
            std::cout << record << '\n';
        }
    }
    std::cout << std::flush;
    return std::cout ? 0 : 1;
}

// The stacks made in full, or the first error.
std::optional<decode::HostError>
makeSessions(decode::host::DecoderLibrary& library, const std::vector<std::string>& asked,
             std::vector<std::unique_ptr<decode::host::DecoderSession>>& sessions) {
    for (std::size_t s = 0; s < asked.size(); ++s) {
        const decode::ParsedStack parsed = decode::parseDecoderStack(asked[s]);
        if (!parsed.stack) {
            return decode::HostError{decode::HostErrorKind::Usage, parsed.error};
        }
        sessions.push_back(std::make_unique<decode::host::DecoderSession>(
            library, static_cast<int>(s), *parsed.stack));
        if (sessions.back()->error()) {
            return sessions.back()->error();
        }
    }
    return std::nullopt;
}

int check(decode::host::DecoderLibrary& library, const std::vector<std::string>& asked) {
    std::vector<std::unique_ptr<decode::host::DecoderSession>> sessions;
    if (const auto error = makeSessions(library, asked, sessions)) {
        return report(*error);
    }
    return 0;
}

int run(decode::host::DecoderLibrary& library, const std::vector<std::string>& asked) {
    const std::string text{std::istreambuf_iterator<char>(std::cin),
                           std::istreambuf_iterator<char>()};
    const capture::CaptureFileContents contents = capture::parseCaptureFile(text);
    if (!contents.channels) {
        return report({decode::HostErrorKind::Internal,
                       capture::captureFileErrorText("<entrada>", contents.error)});
    }
    std::vector<std::unique_ptr<decode::host::DecoderSession>> sessions;
    if (const auto error = makeSessions(library, asked, sessions)) {
        return report(*error);
    }
    decode::Timelines timelines;
    for (std::size_t c = 0; c < timelines.size(); ++c) {
        timelines[c] = capture::channelTimeline((*contents.channels)[c]);
    }
    const decode::SamplePlan plan = decode::planSamples(timelines);
    std::cout << decode::rateRecord(plan.samplerateHz(), plan.ticksPerSample) << '\n';
    for (auto& session : sessions) {
        session->run(timelines, plan);
        for (const decode::Annotation& a : session->takeAnnotations()) {
            std::cout << decode::annotationRecord(a) << '\n';
        }
        if (session->failure()) {
            std::cout << decode::failureRecord(*session->failure()) << '\n';
        }
    }
    std::cout << std::flush;
    return std::cout ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const bool stacks = !arguments.empty() && (arguments[0] == "run" || arguments[0] == "check");
    if (arguments.empty() || (arguments[0] != "list" && !stacks) ||
        (stacks && arguments.size() < 2)) {
        std::cerr << "uso: quonstrel-decode list | run PILA... | check PILA...\n";
        return 2;
    }
    decode::host::DecoderLibrary library;
    if (!library.started()) {
        return report(
            {decode::HostErrorKind::Missing, std::string(kMissing) + ": " + library.takeErrors()});
    }
    if (arguments[0] == "list") {
        return list(library);
    }
    const std::vector<std::string> asked(arguments.begin() + 1, arguments.end());
    return arguments[0] == "check" ? check(library, asked) : run(library, asked);
}

#pragma once

#include "decode/annotation.h"
#include "decode/decoder_spec.h"
#include "decode/host/decoder_library.h"
#include "decode/host_records.h"
#include "decode/sample_plan.h"

#include <mutex>
#include <optional>
#include <vector>

struct srd_session;
struct srd_decoder;
struct srd_decoder_inst;
struct srd_proto_data;

// One stack of decoders in a session of its own, so a decoder that fails stops its stack
// alone. Made in full before anything runs: a decoder, option or channel the library does not
// take is found before any stack decodes.
namespace decode::host {

class DecoderSession {
public:
    DecoderSession(DecoderLibrary& library, int stack, const DecoderStack& asked);
    ~DecoderSession();
    DecoderSession(const DecoderSession&) = delete;
    DecoderSession& operator=(const DecoderSession&) = delete;

    // Set when the stack could not be made; the library's words where it gave any.
    const std::optional<HostError>& error() const { return m_error; }

    // Sends the capture's samples. The annotations come back in the order the decoders gave
    // them; a failure says how far the samples had gone.
    void run(const Timelines& timelines, const SamplePlan& plan);
    std::vector<Annotation> takeAnnotations();
    const std::optional<DecoderFailure>& failure() const { return m_failure; }

private:
    struct Tables; // the options and the channels of one decoder, for the library

    // The decoder of step, stacked on below (none: it reads the channels); null on an error.
    srd_decoder_inst* addStep(const DecoderStep& step, srd_decoder_inst* below,
                              const std::string& bottomId);
    bool readSettings(const srd_decoder& decoder, const DecoderStep& step, Tables& tables,
                      bool bottom);
    static void startPinsAsFirstSample(srd_decoder_inst* instance);
    static void annotated(srd_proto_data* data, void* session);
    void fail(HostErrorKind kind, const std::string& fallback);

    DecoderLibrary& m_library;
    int m_stack = 0;
    int m_channel = 3; // the lowest channel the stack reads
    std::string m_bottomId;
    srd_session* m_session = nullptr;
    const SamplePlan* m_plan = nullptr;
    std::optional<HostError> m_error;
    std::optional<DecoderFailure> m_failure;
    std::mutex m_lock; // the decoders put their annotations from their own thread
    std::vector<Annotation> m_annotations;
};

} // namespace decode::host

/*
 * Builds one stack of decoders in a libsigrokdecode session and feeds it a capture. The
 * constructor adds the steps from the bottom up, each loaded, given its options and then tied to
 * channels or to the instance below; a step that fails sets the error and leaves the stack
 * unfinished. A stack made without error can then be run: the samples go out in chunks while the
 * library calls back with annotations, which are stored under a lock until the caller takes them.
 */
#include "decode/host/decoder_session.h"

#include <libsigrokdecode/libsigrokdecode.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace decode::host {

namespace {

// A sample takes one byte here, so a full chunk is 1048576 bytes.
constexpr std::size_t kChunkSamples = std::size_t{1} << 20;

// Null is no error: readSettings then takes the key for a channel.
const srd_decoder_option* optionOf(const srd_decoder& decoder, const std::string& key) {
    for (const GSList* l = decoder.options; l != nullptr; l = l->next) {
        const auto* o = static_cast<const srd_decoder_option*>(l->data);
        if (key == o->id) {
            return o;
        }
    }
    return nullptr;
}

// The value as the option's default is typed, as sigrok-cli reads it; nullptr when it is not
// such a value.
GVariant* typedValue(const srd_decoder_option& option, const std::string& text) {
    if (g_variant_is_of_type(option.def, G_VARIANT_TYPE_INT64)) {
        char* end = nullptr;
        // strtoll tells an overflow through errno and does not clear it on success, so an older
        // error would refuse a good value.
        errno = 0;
        // Base 0 goes by the prefix: "0x1F" gives 31 and "010" gives 8.
        const long long value = std::strtoll(text.c_str(), &end, 0);
        // An empty text would leave end on the terminator and pass as 0, hence its own test; "12x"
        // stops at the x and is refused.
        return text.empty() || *end != '\0' || errno != 0 ? nullptr : g_variant_new_int64(value);
    }
    if (g_variant_is_of_type(option.def, G_VARIANT_TYPE_DOUBLE)) {
        char* end = nullptr;
        errno = 0;
        const double value = std::strtod(text.c_str(), &end);
        return text.empty() || *end != '\0' || errno != 0 ? nullptr : g_variant_new_double(value);
    }
    // A default of any other type gets the text as it stands, so this branch refuses nothing.
    return g_variant_new_string(text.c_str());
}

} // namespace

// Both tables own what they hold: the keys are g_strdup copies, the values counted references.
// They are released when addStep returns, on success or failure.
struct DecoderSession::Tables {
    GHashTable* options = g_hash_table_new_full(g_str_hash, g_str_equal, g_free,
                                                reinterpret_cast<GDestroyNotify>(g_variant_unref));
    GHashTable* channels = g_hash_table_new_full(g_str_hash, g_str_equal, g_free,
                                                 reinterpret_cast<GDestroyNotify>(g_variant_unref));
    ~Tables() {
        g_hash_table_destroy(options);
        g_hash_table_destroy(channels);
    }
};

namespace {

// The id of the first row that lists the class; empty when none does, and annotated() then uses
// the class name.
std::string rowOf(const srd_decoder& decoder, int annClass) {
    for (const GSList* l = decoder.annotation_rows; l != nullptr; l = l->next) {
        const auto* row = static_cast<const srd_decoder_annotation_row*>(l->data);
        for (const GSList* c = row->ann_classes; c != nullptr; c = c->next) {
            if (GPOINTER_TO_INT(c->data) == annClass) {
                return row->id;
            }
        }
    }
    return {};
}

// An entry of annotations is an array of strings, of which the first is used. g_slist_nth_data
// gives null past the end of the list, which becomes an empty name.
std::string classOf(const srd_decoder& decoder, int annClass) {
    const auto* names = static_cast<char**>(g_slist_nth_data(decoder.annotations, annClass));
    return names != nullptr && names[0] != nullptr ? names[0] : "";
}

} // namespace

DecoderSession::DecoderSession(DecoderLibrary& library, int stack, const DecoderStack& asked)
    : m_library(library), m_stack(stack) {
    // Drops messages left by earlier work, so that an error here is not told in their words.
    m_library.takeErrors();
    if (srd_session_new(&m_session) != SRD_OK) {
        fail(HostErrorKind::Internal, "no se pudo abrir una sesión de decodificación");
        return;
    }
    // Null marks the bottom step; each later step gets the instance made just before it.
    srd_decoder_inst* below = nullptr;
    for (const DecoderStep& step : asked.steps) {
        below = addStep(step, below, asked.steps.front().id);
        if (below == nullptr) {
            return;
        }
    }
    // Still 3 when the bottom decoder's settings named no channel. The annotations then go to
    // channel 0, since the records' reader takes only 0 to 2.
    if (m_channel > 2) {
        m_channel = 0;
    }
    srd_pd_output_callback_add(m_session, SRD_OUTPUT_ANN, &DecoderSession::annotated, this);
}

srd_decoder_inst* DecoderSession::addStep(const DecoderStep& step, srd_decoder_inst* below,
                                          const std::string& bottomId) {
    if (!m_library.load(step.id)) {
        fail(HostErrorKind::Usage, "no hay ningún decodificador '" + step.id + "'");
        return nullptr;
    }
    Tables tables;
    // Needs the load() above to have succeeded, as the decoder found is dereferenced at once.
    if (!readSettings(*srd_decoder_get_by_id(step.id.c_str()), step, tables, below == nullptr)) {
        return nullptr;
    }
    srd_decoder_inst* instance = srd_inst_new(m_session, step.id.c_str(), tables.options);
    if (instance == nullptr) {
        fail(HostErrorKind::Usage, step.id + ": las opciones no son válidas");
        return nullptr;
    }
    if (below == nullptr) {
        m_bottomId = step.id;
        if (srd_inst_channel_set_all(instance, tables.channels) != SRD_OK) {
            fail(HostErrorKind::Usage, step.id + ": los canales no son válidos");
            return nullptr;
        }
        startPinsAsFirstSample(instance);
        return instance;
    }
    // A misspelt option whose value reads as a channel, such as "bitz=2", also lands in this table
    // and is refused here.
    if (g_hash_table_size(tables.channels) != 0) {
        fail(HostErrorKind::Usage,
             step.id + ": lee lo que decodifica " + bottomId + ", no canales");
        return nullptr;
    }
    if (srd_inst_stack(m_session, below, instance) != SRD_OK) {
        fail(HostErrorKind::Usage, step.id + " no se puede poner sobre " + below->inst_id);
        return nullptr;
    }
    return instance;
}

// Options are tried first, so a key that could be either counts as an option. A key given twice
// keeps its last value in the table. On false, m_error is already set.
bool DecoderSession::readSettings(const srd_decoder& decoder, const DecoderStep& step,
                                  Tables& tables, bool bottom) {
    for (const DecoderSetting& setting : step.settings) {
        if (const srd_decoder_option* option = optionOf(decoder, setting.key)) {
            GVariant* value = typedValue(*option, setting.value);
            if (value == nullptr) {
                fail(HostErrorKind::Usage, step.id + ": la opción " + setting.key +
                                               " no admite el valor '" + setting.value + "'");
                return false;
            }
            // A new GVariant has a floating reference; sinking it gives the table a real one to
            // release.
            g_hash_table_insert(tables.options, g_strdup(setting.key.c_str()),
                                g_variant_ref_sink(value));
            continue;
        }
        // Whatever is no option is a channel; the library says when the decoder has none such.
        const std::optional<int> channel = channelIndexOf(setting.value);
        if (!channel) {
            fail(HostErrorKind::Usage, step.id + ": " + setting.key + "=" + setting.value +
                                           " no es una opción del decodificador ni un canal "
                                           "1..3 o Canal1..Canal3");
            return false;
        }
        if (bottom) {
            // Indexes 2 and then 1 take m_channel from 3 to 2 to 1.
            m_channel = std::min(m_channel, *channel);
        }
        g_hash_table_insert(tables.channels, g_strdup(setting.key.c_str()),
                            g_variant_ref_sink(g_variant_new_int32(*channel)));
    }
    return true;
}

// The level before the first sample is the first sample's, so no decoder sees an edge at 0.
void DecoderSession::startPinsAsFirstSample(srd_decoder_inst* instance) {
    GArray* pins = g_array_sized_new(FALSE, TRUE, sizeof(guint8),
                                     static_cast<guint>(instance->dec_num_channels));
    for (int i = 0; i < instance->dec_num_channels; ++i) {
        // g_array_append_val takes its argument's address, so the constant needs a variable.
        const guint8 same = SRD_INITIAL_PIN_SAME_AS_SAMPLE0;
        g_array_append_val(pins, same);
    }
    srd_inst_initial_pins_set_all(instance, pins);
    g_array_free(pins, TRUE);
}

DecoderSession::~DecoderSession() {
    if (m_session != nullptr) {
        srd_session_destroy(m_session);
    }
}

// Taking the library's messages also clears them, so a later failure does not repeat them.
void DecoderSession::fail(HostErrorKind kind, const std::string& fallback) {
    const std::string words = m_library.takeErrors();
    m_error = HostError{kind, words.empty() ? fallback : fallback + " (" + words + ")"};
}

// Runs on a decoder's thread for whichever decoder of the stack gave the annotation, so the names
// come from data. m_stack, m_channel and m_plan are set before any sample is sent and are read
// without the lock.
void DecoderSession::annotated(srd_proto_data* data, void* session) {
    auto* self = static_cast<DecoderSession*>(session);
    const auto* ann = static_cast<const srd_proto_data_annotation*>(data->data);
    const srd_decoder& decoder = *data->pdo->di->decoder;
    Annotation a;
    a.decoder = decoder.id;
    a.stack = self->m_stack;
    a.channel = self->m_channel;
    a.className = classOf(decoder, ann->ann_class);
    a.row = rowOf(decoder, ann->ann_class);
    if (a.row.empty()) {
        a.row = a.className;
    }
    a.startTick = self->m_plan->tickOfSample(data->start_sample);
    a.endTick = self->m_plan->tickOfSample(data->end_sample);
    for (char** text = ann->ann_text; text != nullptr && *text != nullptr; ++text) {
        a.texts.emplace_back(*text);
    }
    const std::lock_guard lock(self->m_lock);
    self->m_annotations.push_back(std::move(a));
}

void DecoderSession::run(const Timelines& timelines, const SamplePlan& plan) {
    // annotated() turns samples into ticks through this pointer, so it is set before the start,
    // and plan must last as long as annotations can arrive.
    m_plan = &plan;
    m_library.takeErrors();
    const auto failed = [&](std::uint64_t reached, const std::string& fallback) {
        const std::string words = m_library.takeErrors();
        // The library's words replace the fallback here, where fail() puts them after it.
        m_failure = DecoderFailure{m_stack, m_bottomId, plan.tickOfSample(reached),
                                   words.empty() ? fallback : words};
    };
    // Set before the start, so decoders that work out times know the rate from the first sample.
    GVariant* rate = g_variant_new_uint64(plan.samplerateHz());
    if (srd_session_metadata_set(m_session, SRD_CONF_SAMPLERATE, rate) != SRD_OK ||
        srd_session_start(m_session) != SRD_OK) {
        failed(0, "no se pudo empezar");
        return;
    }
    SampleStream samples(timelines, plan);
    std::vector<std::uint8_t> buffer(kChunkSamples);
    while (true) {
        // Taken before fill(), so it numbers the chunk's first sample; start + count is one past
        // its last. With full chunks the second one covers 1048576 up to 2097152.
        const std::uint64_t start = samples.position();
        const std::size_t count = samples.fill(buffer);
        if (count == 0) {
            break;
        }
        const int status =
            srd_session_send(m_session, start, start + count, buffer.data(), count, 1);
        if (status != SRD_OK) {
            // Reports the start of the chunk that failed, which may lie before the sample at
            // fault.
            failed(start, srd_strerror(status));
            return;
        }
    }
    srd_session_terminate_reset(m_session);
}

std::vector<Annotation> DecoderSession::takeAnnotations() {
    const std::lock_guard lock(m_lock);
    std::vector<Annotation> taken;
    // The swap empties the store, so annotations are handed over once.
    taken.swap(m_annotations);
    return taken;
}

} // namespace decode::host

/*
 * Starts and stops libsigrokdecode, loads its decoders and copies their descriptions into
 * DecoderInfo. The copies own their strings, so a catalog does not depend on the library's memory.
 * Errors the library logs are gathered by a callback into one text until takeErrors collects it.
 */
#include "decode/host/decoder_library.h"

#include <libsigrokdecode/libsigrokdecode.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace decode::host {

namespace {

// Guards g_errors, which is shared by the whole process: the callback is registered without an
// object to write to.
std::mutex g_errorsLock;
std::string g_errors;

int keepErrors(void*, int level, const char* format, va_list args) {
    // Higher levels are more talkative, so warnings, information and debugging output are dropped
    // here.
    if (level > SRD_LOG_ERR) {
        return SRD_OK;
    }
    char text[2048];
    // A longer message is cut to 2047 bytes and its terminator. Formatting happens before the lock
    // is taken, which keeps the locked part short.
    std::vsnprintf(text, sizeof text, format, args);
    const std::lock_guard lock(g_errorsLock);
    g_errors += (g_errors.empty() ? "" : "; ") + std::string(text);
    return SRD_OK;
}

// Gives option defaults and values as plain text, with "" for a null value. Strings, 64-bit
// integers and doubles have their own branches; other types use GLib's printed form, a buffer that
// must be freed with g_free.
std::string variantText(GVariant* value) {
    if (value == nullptr) {
        return {};
    }
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
        return g_variant_get_string(value, nullptr);
    }
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_INT64)) {
        return std::to_string(g_variant_get_int64(value));
    }
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_DOUBLE)) {
        char text[64];
        // %g drops trailing zeros, so 1.50 reads "1.5", and keeps six significant digits.
        std::snprintf(text, sizeof text, "%g", g_variant_get_double(value));
        return text;
    }
    gchar* printed = g_variant_print(value, FALSE);
    std::string text = printed;
    g_free(printed);
    return text;
}

std::vector<std::string> stringList(const GSList* list) {
    std::vector<std::string> items;
    for (const GSList* l = list; l != nullptr; l = l->next) {
        items.emplace_back(static_cast<const char*>(l->data));
    }
    return items;
}

void addChannels(DecoderInfo& info, const GSList* list, bool required) {
    for (const GSList* l = list; l != nullptr; l = l->next) {
        const auto* c = static_cast<const srd_channel*>(l->data);
        info.channels.push_back({c->id, c->name, c->desc, required});
    }
}

DecoderInfo infoOf(const srd_decoder& d) {
    // The values follow the order in which DecoderInfo declares its members; the three empty lists
    // are filled below.
    DecoderInfo info{d.id, d.name, d.longname, d.desc, stringList(d.inputs), stringList(d.outputs),
                     {},   {},     {}};
    // Required channels go in first, so they come before the optional ones in info.channels.
    addChannels(info, d.channels, true);
    addChannels(info, d.opt_channels, false);
    for (const GSList* l = d.options; l != nullptr; l = l->next) {
        const auto* o = static_cast<const srd_decoder_option*>(l->data);
        DecoderOption option{o->id, o->desc, variantText(o->def), {}};
        for (const GSList* v = o->values; v != nullptr; v = v->next) {
            option.values.push_back(variantText(static_cast<GVariant*>(v->data)));
        }
        info.options.push_back(std::move(option));
    }
    for (const GSList* l = d.annotation_rows; l != nullptr; l = l->next) {
        const auto* r = static_cast<const srd_decoder_annotation_row*>(l->data);
        info.rows.push_back({r->id, r->desc});
    }
    return info;
}

} // namespace

DecoderLibrary::DecoderLibrary() {
    // Registered before srd_init so that errors logged during start-up are kept as well.
    srd_log_callback_set(keepErrors, nullptr);
    m_started = srd_init(nullptr) == SRD_OK;
}

DecoderLibrary::~DecoderLibrary() {
    // srd_exit may only follow a successful srd_init.
    if (m_started) {
        srd_exit();
    }
}

std::vector<DecoderInfo> DecoderLibrary::catalog() {
    // srd_decoder_list gives only decoders already loaded, so loading comes first.
    srd_decoder_load_all();
    std::vector<DecoderInfo> all;
    for (const GSList* l = srd_decoder_list(); l != nullptr; l = l->next) {
        all.push_back(infoOf(*static_cast<const srd_decoder*>(l->data)));
    }
    return all;
}

bool DecoderLibrary::load(const std::string& id) {
    return srd_decoder_load(id.c_str()) == SRD_OK;
}

std::string DecoderLibrary::takeErrors() {
    const std::lock_guard lock(g_errorsLock);
    std::string errors;
    // Taking the text and emptying the store happen under one lock, so no message is lost or
    // returned twice.
    errors.swap(g_errors);
    return errors;
}

} // namespace decode::host

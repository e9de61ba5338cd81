#pragma once

#include "decode/decoder_info.h"

#include <string>
#include <vector>

// libsigrokdecode for as long as this object lives: started with its decoders' search path, its
// error messages kept so they can be passed on in its own words.
namespace decode::host {

class DecoderLibrary {
public:
    DecoderLibrary();
    ~DecoderLibrary();
    DecoderLibrary(const DecoderLibrary&) = delete;
    DecoderLibrary& operator=(const DecoderLibrary&) = delete;

    bool started() const { return m_started; }

    // Every installed decoder, loading them all (a second or so: each is a Python module).
    std::vector<DecoderInfo> catalog();
    // Loads one decoder; false when the library has no such decoder.
    bool load(const std::string& id);

    // The error messages logged since the last call, joined by "; ", and forgotten.
    std::string takeErrors();

private:
    bool m_started = false;
};

} // namespace decode::host

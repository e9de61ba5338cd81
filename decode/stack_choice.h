#pragma once

#include "decode/decoder_info.h"

#include <string>
#include <string_view>
#include <vector>

// What the "Decodificar…" dialog chose, as the stack text the command line takes too.
namespace decode {

struct StackChoice {
    const DecoderInfo* decoder = nullptr;
    std::vector<int> channels;        // per decoder channel: 0..2, or -1 for none
    std::vector<std::string> options; // per decoder option: its value ("" keeps the default)
    std::string stacked;              // the decoder on top, "" for none
};

// "id:channel=N:option=value...,stacked": channels from 1, options only where they differ
// from the default. "" without a decoder.
std::string stackOfChoice(const StackChoice& choice);

// The decoders that can sit on top of one with these outputs: those reading one of them.
std::vector<const DecoderInfo*> decodersOver(const std::vector<DecoderInfo>& all,
                                             const DecoderInfo& below);

// The stacks kept in the settings, separated by blanks (a stack holds none), and back.
std::vector<std::string> splitStacks(std::string_view text);
std::string joinStacks(const std::vector<std::string>& stacks);

} // namespace decode

#pragma once

#include "decode/annotation.h"

#include <QJsonObject>

#include <string>
#include <vector>

namespace cli {

// --json's "decoded": the stacks as asked, the sample rate, every annotation (decoder, stack,
// channel from 1, row, class, start and end in µs, texts) and each stack that failed.
QJsonObject decodedJson(const decode::Decoded& decoded, const std::vector<std::string>& stacks);

} // namespace cli

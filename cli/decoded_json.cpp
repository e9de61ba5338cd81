/*
 * Flattens a decoding result into one JSON object, with the stacks asked for, the annotations and
 * the failures each as an array in the order given. Strings pass through qs, which reads them as
 * UTF-8, and nothing is kept between calls.
 */
#include "cli/decoded_json.h"

#include <QJsonArray>

namespace cli {

namespace {

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

QJsonObject decodedJson(const decode::Decoded& decoded, const std::vector<std::string>& stacks) {
    QJsonArray asked;
    for (const std::string& stack : stacks) {
        asked.append(qs(stack));
    }
    QJsonArray annotations;
    for (const decode::Annotation& a : decoded.annotations) {
        QJsonArray texts;
        for (const std::string& text : a.texts) {
            texts.append(qs(text));
        }
        // Channels count from 0 in the annotation and from 1 in the JSON, so channel 0 is written
        // as 1.
        annotations.append(QJsonObject{{"decoder", qs(a.decoder)},
                                       {"stack", a.stack},
                                       {"channel", a.channel + 1},
                                       {"row", qs(a.row)},
                                       {"class", qs(a.className)},
                                       {"start_us", a.startUs()},
                                       {"end_us", a.endUs()},
                                       {"texts", texts}});
    }
    QJsonArray failures;
    for (const decode::DecoderFailure& f : decoded.failures) {
        // reachedTick counts steps of 0.2 us, so tick 5 is written as 1.
        failures.append(QJsonObject{{"decoder", qs(f.decoder)},
                                    {"stack", f.stack},
                                    {"reached_us", static_cast<double>(f.reachedTick) * 0.2},
                                    {"message", qs(f.message)}});
    }
    // All four keys are present even when nothing was decoded or nothing failed; the arrays are
    // then empty.
    return QJsonObject{{"stacks", asked},
                       {"samplerate_hz", static_cast<double>(decoded.samplerateHz)},
                       {"annotations", annotations},
                       {"failures", failures}};
}

} // namespace cli

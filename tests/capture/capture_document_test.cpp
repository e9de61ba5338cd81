/*
 * Puts a CaptureDocument through its changes and checks two things: which signals it emits, in
 * order, and what it holds afterwards. Told connects to the three signals and writes each one down
 * as a word, so a test compares plain lists of strings. startingCapture() and the two sources give
 * the tests a common state to start from. Recording begins when a Told is built, so a test builds
 * it after any setup whose signals it does not want in the list.
 */
#include "capture/capture_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace capture;

namespace {

// What the document told, in order: "options N" (channel 0..2), "tables", "reference".
class Told {
public:
    // The lambdas hold this and the connections name no receiver, so they are not cut when the
    // recorder goes. A Told must therefore stay where it was built, and the document must not
    // change once it is out of scope. The tests declare it after the document and keep both to the
    // end.
    explicit Told(CaptureDocument& document) {
        QObject::connect(&document, &CaptureDocument::optionsChanged, [this](int channel) {
            m_told.push_back("options " + std::to_string(channel));
        });
        QObject::connect(&document, &CaptureDocument::edgeTablesReplaced,
                         [this] { m_told.emplace_back("tables"); });
        QObject::connect(&document, &CaptureDocument::referenceChanged,
                         [this] { m_told.emplace_back("reference"); });
    }
    const std::vector<std::string>& told() const { return m_told; }

private:
    std::vector<std::string> m_told;
};

// Channel 1 active on rising edges, each channel with one row.
Channels startingCapture() {
    Channels channels{};
    channels[0].active = channels[0].rising = true;
    // The byte is made from the flags, so packing comes after they are set.
    packOptions(channels[0]);
    for (std::size_t n = 0; n < channels.size(); ++n) {
        // The second count is 100, 200 and 300 for the three channels, so tables that ended up on
        // the wrong channel would not compare equal.
        channels[n].edges[0] = {0, 100 * static_cast<std::int32_t>(n + 1), 0, 5000};
    }
    return channels;
}

// The trimmed member is left out here, so comparing equal to this source also means that no trim
// has been marked.
const CaptureSource kFromFile{CaptureSource::Kind::File, QStringLiteral("/tmp/a.qcap")};
const CaptureSource kFromProbe{CaptureSource::Kind::Probe, {}};

TEST(CaptureDocument, EachChangeTellsWhatChangedOnce) {
    Channels otherOptions = startingCapture();
    // Channels 0 and 2 differ from the starting capture and channel 1 does not, so loading this
    // must tell of 0 and 2 and skip 1. The bytes are not packed again here: the document does that
    // from the flags.
    otherOptions[0].rising = false;
    otherOptions[0].falling = true;
    otherOptions[2].active = true;
    EdgeTables newTables{};
    newTables[1][3] = {1, 2, 3, 4};

    const struct {
        const char* name;
        std::function<void(CaptureDocument&)> change;
        // The exact list expected: an empty one means the change must stay silent, and a repeated
        // or extra signal fails as well. Options are told only when they really change, while new
        // tables are told even when equal to the old ones.
        std::vector<std::string> told;
    } cases[] = {
        {"a click that activates a channel",
         [](CaptureDocument& d) { d.applyChannelAction(1, ChannelAction::ToggleActive); },
         {"options 1"}},
        {"\"Ops especiales\"",
         [](CaptureDocument& d) { d.applyChannelAction(0, ChannelAction::SpecialOptions); },
         {}},
        {"\"Subida\" on a channel already on rising edges",
         [](CaptureDocument& d) { d.applyChannelAction(0, ChannelAction::Rising); },
         {}},
        {"\"Bajada\" on a channel on rising edges",
         [](CaptureDocument& d) { d.applyChannelAction(0, ChannelAction::Falling); },
         {"options 0"}},
        {"the invert box checked",
         [](CaptureDocument& d) { d.applyChannelAction(2, ChannelAction::Invert, true); },
         {"options 2"}},
        {"the invert box left unchecked",
         [](CaptureDocument& d) { d.applyChannelAction(2, ChannelAction::Invert, false); },
         {}},
        {"the probe's options as the channel has them",
         [](CaptureDocument& d) { d.setOptionsByte(0, kActiveBit | kRisingBit); },
         {}},
        {"the probe's options differing only in the unused bits",
         [](CaptureDocument& d) { d.setOptionsByte(0, kActiveBit | kRisingBit | 7); },
         {}},
        {"the probe's new options for one channel",
         [](CaptureDocument& d) { d.setOptionsByte(2, kActiveBit | kFallingBit); },
         {"options 2"}},
        {"a capture file with other options on two channels",
         [&](CaptureDocument& d) { d.replaceCapture(otherOptions, kFromFile); },
         {"options 0", "options 2", "tables"}},
        {"the same capture file again",
         [](CaptureDocument& d) { d.replaceCapture(startingCapture(), kFromFile); },
         {"tables"}},
        {"a download",
         [&](CaptureDocument& d) { d.replaceEdgeTables(newTables, kFromProbe); },
         {"tables"}},
        {"a download equal to the capture there",
         [](CaptureDocument& d) { d.replaceEdgeTables(edgeTablesOf(d.channels()), kFromProbe); },
         {"tables"}},
        {"a trim", [&](CaptureDocument& d) { d.replaceWithTrimmed(newTables); }, {"tables"}},
        {"a reference",
         [](CaptureDocument& d) {
             d.setReference(startingCapture(), QStringLiteral("/tmp/g.qcap"));
         },
         {"reference"}},
        {"removing a reference when there is none",
         [](CaptureDocument& d) { d.clearReference(); },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaptureDocument document;
        // Loading into a new document emits "options 0" and "tables" itself, so it has to come
        // before the recorder is built. A document per case keeps one change from affecting the
        // next.
        document.replaceCapture(startingCapture(), kFromFile);
        const Told told(document);
        c.change(document);
        EXPECT_EQ(told.told(), c.told);
    }
}

TEST(CaptureDocument, OptionsChangesKeepTheTablesAndTheBytePacked) {
    CaptureDocument document;
    document.replaceCapture(startingCapture(), kFromFile);
    // The 5 sets two low bits that belong to no flag. The byte read back below lacks them, which
    // shows that the document stores a byte packed anew and not the one it was given.
    document.setOptionsByte(1, kActiveBit | kTriggerBit | kInvertedBit | 5);
    EXPECT_TRUE(document.channel(1).active);
    EXPECT_TRUE(document.channel(1).trigger);
    EXPECT_TRUE(document.channel(1).inverted);
    EXPECT_EQ(document.channel(1).optionsByte, kActiveBit | kTriggerBit | kInvertedBit);

    // Channel 0 began active on rising edges. Only the active bit goes, so the edge mode is still
    // there when the channel is switched on again.
    document.applyChannelAction(0, ChannelAction::ToggleActive);
    EXPECT_FALSE(document.channel(0).active);
    EXPECT_EQ(document.channel(0).optionsByte, kRisingBit);
    // Changing options is not a new capture: the rows and the source stay as loaded.
    EXPECT_EQ(edgeTablesOf(document.channels()), edgeTablesOf(startingCapture()));
    EXPECT_EQ(document.source(), kFromFile);

    // A capture file's flags are what counts; its byte is packed from them.
    Channels unpacked{};
    unpacked[2].active = unpacked[2].falling = true;
    // This byte contradicts the flags on purpose. If the document unpacked it, channel 2 would
    // come out inactive, and if it kept it, the byte would still be 3.
    unpacked[2].optionsByte = 3;
    document.replaceCapture(unpacked, kFromFile);
    EXPECT_EQ(document.channel(2).optionsByte, kActiveBit | kFallingBit);
}

TEST(CaptureDocument, TheSourceFollowsEachNewCaptureAndATrimKeepsIt) {
    CaptureDocument document;
    EXPECT_FALSE(document.hasCapture());
    document.applyChannelAction(0, ChannelAction::ToggleActive);
    EXPECT_FALSE(document.hasCapture()); // options alone are no capture

    document.replaceCapture(startingCapture(), kFromFile);
    EXPECT_TRUE(document.hasCapture());
    // A trim keeps the kind and path of the source and only sets its trimmed mark.
    document.replaceWithTrimmed(EdgeTables{});
    EXPECT_EQ(document.source(),
              (CaptureSource{CaptureSource::Kind::File, QStringLiteral("/tmp/a.qcap"), true}));
    // A second trim leaves the mark set; it does not toggle it.
    document.replaceWithTrimmed(EdgeTables{});
    EXPECT_TRUE(document.source().trimmed);

    // A download replaces the whole source, so both the file path and the trimmed mark from before
    // are gone.
    document.replaceEdgeTables(EdgeTables{}, kFromProbe);
    EXPECT_EQ(document.source(), kFromProbe);
    document.replaceWithTrimmed(EdgeTables{});
    EXPECT_EQ(document.source(), (CaptureSource{CaptureSource::Kind::Probe, {}, true}));
}

TEST(CaptureDocument, TheReferenceSurvivesEveryChangeOfTheCurrentCapture) {
    CaptureDocument document;
    Channels golden = startingCapture();
    // This row exists only in the reference, so the comparison below would fail if the reference
    // followed the current capture.
    golden[1].edges[5] = {7, 7, 7, 7};
    document.setReference(golden, QStringLiteral("/tmp/golden.qcap"));
    // Built after setReference(), so "reference" can appear in the list only if a later change
    // touches the reference.
    const Told told(document);

    document.replaceCapture(startingCapture(), kFromFile);
    document.replaceEdgeTables(EdgeTables{}, kFromProbe);
    document.replaceWithTrimmed(EdgeTables{});
    document.setOptionsByte(1, kActiveBit);
    // An assertion that stops the test, because the next lines dereference the reference.
    ASSERT_TRUE(document.reference());
    EXPECT_EQ(document.reference()->filePath, QStringLiteral("/tmp/golden.qcap"));
    EXPECT_EQ(edgeTablesOf(document.reference()->channels), edgeTablesOf(golden));
    // The new document had all options off, so the first load tells of channel 0. The two table
    // changes add one "tables" each, and the options byte switches channel 1 on.
    EXPECT_EQ(told.told(),
              (std::vector<std::string>{"options 0", "tables", "tables", "tables", "options 1"}));

    document.clearReference();
    EXPECT_FALSE(document.reference());
    EXPECT_EQ(told.told().back(), "reference");
}

// Observers read the document when told: the whole change is in place by then.
TEST(CaptureDocument, AnObserverToldOfOptionsSeesTheNewTablesToo) {
    CaptureDocument document;
    Channels loaded = startingCapture();
    // Makes the load tell of channel 1 too, the channel whose row 9 is filled in next.
    loaded[1].active = true;
    loaded[1].edges[9] = {0, 9, 0, 99};
    EdgePair seen{};
    CaptureSource sourceSeen;
    QObject::connect(&document, &CaptureDocument::optionsChanged, [&](int channel) {
        // Runs inside replaceCapture(), before the tables signal. It is called for channel 0 and
        // then channel 1, so seen ends up with row 9 of channel 1; a document that told of options
        // before storing the rows would leave it zero.
        seen = document.channel(channel).edges[9];
        sourceSeen = document.source();
    });
    document.replaceCapture(loaded, kFromFile);
    EXPECT_EQ(seen, (EdgePair{0, 9, 0, 99}));
    EXPECT_EQ(sourceSeen, kFromFile);
}

} // namespace

/*
 * Checks when a capture document reports a change to its marks and when it counts them as unsaved.
 * Each test starts from a LoadedDocument, which loads two marks and only then connects to the
 * document's signals, so its told list holds just what the test itself causes. The main table runs
 * one change per fresh document and compares the signals in order, the number of marks and the
 * unsaved state. The other tests cover the order after loading, the saved state after a save and
 * the separate marks of a reference.
 */
#include "capture/capture_document.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace capture;

namespace {

const CaptureSource kFromFile{CaptureSource::Kind::File, QStringLiteral("/tmp/a.qcap")};
const CaptureSource kFromProbe{CaptureSource::Kind::Probe, {}};
// Listed latest first, 50 before 10, so that a document which merely kept the order it was handed
// would fail the checks on order.
const CaptureMarks kTwoMarks{{50, "M2", "segunda"}, {10, "M1", ""}};

// A document that holds a capture read from a file with two marks, marks saved.
struct LoadedDocument {
    LoadedDocument() {
        // Loading comes before the connections; otherwise told would begin with the signals of the
        // load itself and the expected lists would not match.
        document.replaceCapture(Channels{}, kFromFile, kTwoMarks);
        QObject::connect(&document, &CaptureDocument::marksChanged,
                         [this] { told.emplace_back("marks"); });
        QObject::connect(&document, &CaptureDocument::newCapture,
                         [this] { told.emplace_back("new"); });
    }
    CaptureDocument document;
    std::vector<std::string> told;
};

TEST(CaptureDocumentMarks, AFileBringsItsMarksInTimeOrderAndSaved) {
    LoadedDocument loaded;
    ASSERT_EQ(loaded.document.marks().size(), 2U);
    EXPECT_EQ(loaded.document.marks()[0].name, "M1");
    EXPECT_EQ(loaded.document.marks()[1].name, "M2");
    EXPECT_FALSE(loaded.document.marksUnsaved());
}

TEST(CaptureDocumentMarks, EachChangeTellsAndSaysWhetherTheMarksAreUnsaved) {
    EdgeTables trimmed{};
    trimmed[0][0] = {0, 1, 0, 2};
    const struct {
        const char* name;
        std::function<void(CaptureDocument&)> change;
        std::vector<std::string> told;
        std::size_t marks;
        bool unsaved;
    } cases[] = {
        {"a mark put",
         [](CaptureDocument& d) {
             CaptureMarks marks = d.marks();
             marks.push_back({30, "M3", ""});
             d.setMarks(marks);
         },
         {"marks"},
         3,
         true},
        {"the same marks again", [](CaptureDocument& d) { d.setMarks(d.marks()); }, {}, 2, false},
        {"the same marks in another order",
         [](CaptureDocument& d) { d.setMarks(kTwoMarks); },
         {},
         2,
         false},
        {"a note edited and written back as it was",
         [](CaptureDocument& d) {
             CaptureMarks marks = d.marks();
             // Index 0 is M1 with its empty note, since the document holds its marks in time
             // order. The first write differs from the saved marks and the second equals them
             // again, so two signals are told but nothing is left unsaved.
             marks[0].note = "otra";
             d.setMarks(marks);
             marks[0].note = "";
             d.setMarks(marks);
         },
         {"marks", "marks"},
         2,
         false},
        {"a download: no marks and nothing unsaved",
         [](CaptureDocument& d) { d.replaceEdgeTables(EdgeTables{}, kFromProbe); },
         {"marks", "new"},
         0,
         false},
        {"a trim keeps the marks and the history",
         [trimmed](CaptureDocument& d) { d.replaceWithTrimmed(trimmed); },
         {},
         2,
         false},
        {"a trim that moved the edges moves the marks",
         [trimmed](CaptureDocument& d) { d.replaceWithTrimmed(trimmed, -5); },
         {"marks"},
         2,
         true},
        {"a trim undone keeps them too",
         [](CaptureDocument& d) { d.restoreEdgeTables(EdgeTables{}, kFromFile); },
         {},
         2,
         false},
        {"a file without marks",
         [](CaptureDocument& d) { d.replaceCapture(Channels{}, kFromFile); },
         {"marks", "new"},
         0,
         false},
        {"the same file again: a new capture, marks as they were",
         [](CaptureDocument& d) { d.replaceCapture(Channels{}, kFromFile, kTwoMarks); },
         {"new"},
         2,
         false},
    };
    for (const auto& c : cases) {
        LoadedDocument loaded;
        c.change(loaded.document);
        EXPECT_EQ(loaded.told, c.told) << c.name;
        EXPECT_EQ(loaded.document.marks().size(), c.marks) << c.name;
        EXPECT_EQ(loaded.document.marksUnsaved(), c.unsaved) << c.name;
    }
}

TEST(CaptureDocumentMarks, SavingMakesTheMarksThereAreTheSavedOnes) {
    LoadedDocument loaded;
    loaded.document.setMarks({{1, "M1", ""}});
    ASSERT_TRUE(loaded.document.marksUnsaved());
    loaded.document.marksWereSaved();
    EXPECT_FALSE(loaded.document.marksUnsaved());
    // These were the saved marks when the document was loaded, but marksWereSaved has since made
    // the single mark the saved state, so going back to them counts as unsaved.
    loaded.document.setMarks(kTwoMarks);
    EXPECT_TRUE(loaded.document.marksUnsaved());
}

TEST(CaptureDocumentMarks, AReferenceKeepsItsOwnMarks) {
    LoadedDocument loaded;
    loaded.document.setReference(Channels{}, QStringLiteral("/tmp/r.qcap"), kTwoMarks);
    ASSERT_TRUE(loaded.document.reference());
    // M1 is in front although kTwoMarks lists M2 first, so a reference's marks are put in time
    // order too.
    EXPECT_EQ(loaded.document.reference()->marks.front().name, "M1");
    EXPECT_EQ(loaded.document.marks().size(), 2U);
    EXPECT_TRUE(loaded.told.empty());
}

} // namespace

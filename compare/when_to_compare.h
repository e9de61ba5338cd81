#pragma once

// When the window compares the current capture with the reference.
namespace compare {

// What changed.
enum class ComparisonCause {
    ReferenceSet,     // a reference was loaded, in place of any other
    ReferenceRemoved, // "Quitar referencia"
    CaptureReplaced,  // new edge tables: a download, a capture file, a trim
    SettingsChanged,  // the tolerance or the alignment
};

// What becomes of the comparison shown.
enum class ComparisonStep {
    Compare, // compare again and show the result
    Clear,   // no comparison stands: none is shown
    Keep,    // the last one stands as it is
};

// A comparison is made whenever its reference, its capture or its settings change and there is
// both a reference and a capture to compare. A reference without a capture, or none at all,
// leaves nothing to show. A change of a channel's options alone (a click, the probe's options)
// is no cause: the tables still hold the edges recorded under the old ones, and a download
// follows; the comparison waits for it (the diagram compares what it draws at each redraw).
ComparisonStep stepAfter(ComparisonCause cause, bool hasReference, bool hasCapture);

} // namespace compare

/*
 * Picks what happens to the shown comparison after a change. A new reference without a capture
 * clears it, whereas a new capture or setting without both inputs leaves it standing.
 */
#include "compare/when_to_compare.h"

namespace compare {

ComparisonStep stepAfter(ComparisonCause cause, bool hasReference, bool hasCapture) {
    switch (cause) {
    case ComparisonCause::ReferenceRemoved:
        return ComparisonStep::Clear;
    case ComparisonCause::ReferenceSet:
        return hasReference && hasCapture ? ComparisonStep::Compare : ComparisonStep::Clear;
    case ComparisonCause::CaptureReplaced:
    case ComparisonCause::SettingsChanged:
        return hasReference && hasCapture ? ComparisonStep::Compare : ComparisonStep::Keep;
    }
    return ComparisonStep::Keep;
}

} // namespace compare

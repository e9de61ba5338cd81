/*
 * Chooses positions and sizes for windows on the present screens, by arithmetic on rectangles
 * alone. fitOnScreens keeps a frame that lies inside one area; otherwise chosenArea picks a
 * screen, and the frame is shrunk, then moved into it. placeNear tries the sides of the main
 * window first and leaves the rest to fitOnScreens. minimumOnScreen picks its screen in the same
 * way, so its result suits the area where the frame ends up.
 */
#include "settings/window_fit.h"

#include <algorithm>
#include <cstdint>

namespace settings {

namespace {

// The first column past the frame: left 0 and width 1920 give 1920, where a screen alongside
// begins.
int right(const WindowPlace& r) {
    return r.left + r.width;
}

int bottom(const WindowPlace& r) {
    return r.top + r.height;
}

bool usable(const WindowPlace& area) {
    return area.width > 0 && area.height > 0;
}

bool inside(const WindowPlace& frame, const WindowPlace& area) {
    return frame.left >= area.left && frame.top >= area.top && right(frame) <= right(area) &&
           bottom(frame) <= bottom(area);
}

std::int64_t overlap(const WindowPlace& a, const WindowPlace& b) {
    const std::int64_t w =
        std::int64_t{std::min(right(a), right(b))} - std::int64_t{std::max(a.left, b.left)};
    const std::int64_t h =
        std::int64_t{std::min(bottom(a), bottom(b))} - std::int64_t{std::max(a.top, b.top)};
    // Both sides must be positive: frames apart in both directions have two negative lengths,
    // whose product would look like an overlap. The 64-bit type keeps large products from
    // overflowing.
    return w > 0 && h > 0 ? w * h : 0;
}

// The area holding most of frame; when none holds any of it, the primary one, or the first
// that is not empty.
const WindowPlace* chosenArea(const WindowPlace& frame, const Screens& screens) {
    const WindowPlace* best = nullptr;
    std::int64_t bestOverlap = 0;
    for (const WindowPlace& area : screens.areas) {
        // The strict comparison leaves a tie with the earlier area and lets an area that covers
        // nothing never win.
        if (const std::int64_t covered = usable(area) ? overlap(frame, area) : 0;
            covered > bestOverlap) {
            best = &area;
            bestOverlap = covered;
        }
    }
    if (best != nullptr) {
        return best;
    }
    if (screens.primary < screens.areas.size() && usable(screens.areas[screens.primary])) {
        return &screens.areas[screens.primary];
    }
    const auto first = std::find_if(screens.areas.begin(), screens.areas.end(), usable);
    return first == screens.areas.end() ? nullptr : &*first;
}

// start moved so that [start, start + length) lies in [low, high), the low end winning when
// it cannot.
int clampedStart(int start, int length, int low, int high) {
    // In [0, 1920) a length of 400 starting at 1800 moves to 1520. A length of 2500 gives -580,
    // which max raises to 0.
    return std::max(low, std::min(start, high - length));
}

} // namespace

Size minimumOnScreen(const WindowPlace& frame, Size designedMinimum, const Screens& screens) {
    // A frame of zero size overlaps nothing, so chosenArea could miss the area it lies in; this
    // test finds it.
    const auto holder =
        std::find_if(screens.areas.begin(), screens.areas.end(), [&frame](const WindowPlace& area) {
            return usable(area) && inside(frame, area);
        });
    const WindowPlace* area = holder != screens.areas.end() ? &*holder : chosenArea(frame, screens);
    if (area == nullptr) {
        return designedMinimum;
    }
    return {std::min(designedMinimum.width, area->width),
            std::min(designedMinimum.height, area->height)};
}

WindowPlace fitOnScreens(const WindowPlace& frame, Size minimum, const Screens& screens) {
    for (const WindowPlace& area : screens.areas) {
        if (usable(area) && inside(frame, area)) {
            return frame;
        }
    }
    const WindowPlace* area = chosenArea(frame, screens);
    if (area == nullptr) {
        return frame;
    }
    WindowPlace fitted = frame;
    // The minimum is applied last and so beats the area: a width of 1400 in an area of 1000 with a
    // minimum of 1200 becomes 1200. The position must come after, as it depends on the fitted
    // size.
    fitted.width = std::max(std::min(frame.width, area->width), minimum.width);
    fitted.height = std::max(std::min(frame.height, area->height), minimum.height);
    fitted.left = clampedStart(frame.left, fitted.width, area->left, right(*area));
    fitted.top = clampedStart(frame.top, fitted.height, area->top, bottom(*area));
    return fitted;
}

WindowPlace placeNear(Size size, const WindowPlace& mainFrame, Size minimum, FirstPlace how,
                      const Screens& screens) {
    const WindowPlace centred{mainFrame.left + (mainFrame.width - size.width) / 2,
                              mainFrame.top + (mainFrame.height - size.height) / 2, size.width,
                              size.height};
    if (how == FirstPlace::Beside) {
        // Chosen by the main window's frame, so the new window opens on the same screen.
        if (const WindowPlace* area = chosenArea(mainFrame, screens)) {
            const int top = clampedStart(mainFrame.top, size.height, area->top, bottom(*area));
            for (const int left : {right(mainFrame), mainFrame.left - size.width}) {
                const WindowPlace beside{left, top, size.width, size.height};
                // Also fails when the window is taller than the area, since the clamped top cannot
                // bring its bottom inside; the centred place is used then.
                if (inside(beside, *area)) {
                    return beside;
                }
            }
        }
    }
    return fitOnScreens(centred, minimum, screens);
}

} // namespace settings

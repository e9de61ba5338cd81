#pragma once

#include "settings/window_place.h"

#include <cstddef>
#include <vector>

// Where a window goes on the screens there are now. Rectangles are WindowPlaces of the window's
// frame (title bar and borders included), in desktop pixels, as Left and Top are stored.
namespace settings {

struct Size {
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

// The screens of the desktop: each one's available area (the screen less its panels and docks),
// and which of them is the primary one.
struct Screens {
    std::vector<WindowPlace> areas;
    std::size_t primary = 0;
};

// A window that lies wholly inside one screen's area stays exactly where it is. Any other is
// moved into the area of the screen that holds most of it, or of the primary screen when no
// screen holds any of it; first it is shrunk to that area where it is larger, but not below
// minimum. A window whose minimum is larger than the area keeps its top-left corner inside it,
// so that its title bar can be reached. With no screens at all, nothing changes.
WindowPlace fitOnScreens(const WindowPlace& frame, Size minimum, const Screens& screens);

// The least frame size a window whose content scrolls may take where frame lies: its designed
// minimum, less wherever the screen that fitOnScreens would keep it on (or move it to) is
// smaller, so that the whole window, and each of its edges, fits that screen. With no screens,
// the designed minimum.
Size minimumOnScreen(const WindowPlace& frame, Size designedMinimum, const Screens& screens);

// How a window with no stored place first opens near the main window.
enum class FirstPlace {
    Beside,  // on the main window's right, else on its left, where the screen has room;
             // else centred on it
    Centred, // centred on it, as a dialog
};

// The first place of a window of frame size `size` near the main window's frame, fitted onto
// the screens as fitOnScreens does.
WindowPlace placeNear(Size size, const WindowPlace& mainFrame, Size minimum, FirstPlace how,
                      const Screens& screens);

} // namespace settings

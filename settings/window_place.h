#pragma once

// A window's place as the settings file keeps it under its section's "Left", "Top", "Width"
// and "Height" keys.
namespace settings {

struct WindowPlace {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const WindowPlace&) const = default;
};

// Left and Top are the corner of the window's frame. Width and Height are stored 6 and 4
// pixels smaller than the window's inner size, as the settings files in use hold them; so that
// a window closed and reopened untouched keeps its size, a stored size is read back as the
// inner size 6 and 4 pixels larger: placeFromStored(storedPlace(p)) == p and
// storedPlace(placeFromStored(s)) == s.
inline constexpr int kStoredWidthLess = 6;
inline constexpr int kStoredHeightLess = 4;

WindowPlace storedPlace(const WindowPlace& window);
WindowPlace placeFromStored(const WindowPlace& stored);

} // namespace settings

/*
 * Converts between inner and stored sizes with the same two constants, leaving the corner alone:
 * 400 x 300 is stored as 394 x 296.
 */
#include "settings/window_place.h"

namespace settings {

WindowPlace storedPlace(const WindowPlace& window) {
    return {window.left, window.top, window.width - kStoredWidthLess,
            window.height - kStoredHeightLess};
}

WindowPlace placeFromStored(const WindowPlace& stored) {
    return {stored.left, stored.top, stored.width + kStoredWidthLess,
            stored.height + kStoredHeightLess};
}

} // namespace settings

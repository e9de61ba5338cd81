#pragma once

#include "capture/channel_data.h"

#include <QImage>

namespace capture {

// drawChannelIcons: stamps the option icons of the three channels into the scale strip,
// reading every icon file from ./images at each stamp, at the strip's devicePixelRatio. A file that
// cannot be read throws; the stamps before it stand and the rest of the pass is not made.
void drawChannelIcons(QImage& strip, const Channels& channels);

} // namespace capture

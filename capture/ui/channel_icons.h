#pragma once

#include "capture/channel_data.h"

#include <QImage>

namespace capture {

// drawChannelIcons: stamps the option icons of the three channels, or of one (0..2), into the
// scale strip, reading every icon file from ./images at each stamp, at the strip's
// devicePixelRatio. A file that cannot be read throws; the stamps before it stand and the rest
// of the pass is not made.
void drawChannelIcons(QImage& strip, const Channels& channels);
void drawChannelIcons(QImage& strip, int channel, const ChannelRecord& record);

} // namespace capture

#pragma once

#include "tools/imagegen/image_layout.h"

#include <QImage>

namespace imagegen {

// One 13 x 13 option icon, drawn for the black scale strip, at scale times that size: its lamps
// and arrows finer at 2 than the 1x ones enlarged, the straight shapes the same.
QImage makeIcon(Icon icon, int scale = 1);

} // namespace imagegen

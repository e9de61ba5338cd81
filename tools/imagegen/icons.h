#pragma once

#include "tools/imagegen/image_layout.h"

#include <QImage>

namespace imagegen {

// One 13 x 13 option icon, drawn for the black scale strip.
QImage makeIcon(Icon icon);

} // namespace imagegen

#pragma once

#include <QImage>

namespace imagegen {

// The decoration of the connection settings dialog: the probe's board, its serial cable and
// three channels' square waves on a small screen. At scale times its size, where the sky's
// shading has a step per row of its own.
QImage makeConnectionPicture(int scale = 1);

} // namespace imagegen

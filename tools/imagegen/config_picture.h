#pragma once

#include <QImage>

namespace imagegen {

// The decoration of the connection settings dialog: the probe's board, its serial cable and
// three channels' square waves on a small screen.
QImage makeConnectionPicture();

} // namespace imagegen

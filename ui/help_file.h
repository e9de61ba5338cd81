#pragma once

#include <QString>

namespace ui {

// The user guide "Temas de Ayuda" shows: the first of places::helpFolders that holds it, else
// the path tried first, which a message then names.
QString userGuidePath();

} // namespace ui

#pragma once

namespace app {

// The program's look: Qt's Fusion style with a dark palette, for every window.
namespace skin {
void activate();
}

} // namespace app

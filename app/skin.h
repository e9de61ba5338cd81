#pragma once

// The program's look: Qt's Fusion style with a dark palette, for every window.
namespace skin {
void activate();
}

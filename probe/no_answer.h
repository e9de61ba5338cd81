#pragma once

namespace probe {

// A command whose reply has not ended when the reply time-out fires got no answer, and the
// probe is taken to be absent. The window logs this text in red and shows it in a box; the
// command-line tool prints it and exits with its no-answer status.
inline constexpr char kNoHardwareText[] = "ERROR : No puedo conectar con Hardware : PIC 18F4550";

} // namespace probe

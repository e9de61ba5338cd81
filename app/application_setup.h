#pragma once

namespace app {

// What the program sets on its QApplication before the main window is made: names, closing,
// font substitutes, Qt's Spanish. Called right after the QApplication is constructed.
void setUpApplication();

// What Qt draws itself (the buttons of the message boxes, the file dialogs, the serial port's
// errors) speaks Spanish, like the program's own texts: Qt's translations of its base and
// serial port modules, from the system's Qt translations folder (Debian's
// qt6-translations-l10n). Where they are missing, Qt's English stays. The program's own texts
// are never translated: they are as designed.
void installQtSpanish();

} // namespace app

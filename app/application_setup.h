#pragma once

// What the program sets on its QApplication before the main window is made: names, closing,
// font substitutes. Called right after the QApplication is constructed.
void setUpApplication();

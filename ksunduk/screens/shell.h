// K_Sunduk's start-up, main screen and menu, about screen and exit.
#pragma once

// The defaults, and the description from ksd_info when there is one.
void StartKSunduk();
void DrawMainScreen();
void ShowAboutScreen();
// The main menu until the exit is confirmed and ksd_info is written.
void RunMainMenu();
// The farewell, the terminal given back; returns the exit status, 0.
int SayGoodBye();
// The whole program; returns the exit code.
int RunKSunduk(int argc, char** argv);

#pragma once

void InitMainMenu();
void DrawTitleScreen();
void ShowAboutScreen();
// Main menu item 13: the help text from the current directory, else from
// the program's data directory.
void ShowHelpText();
bool ConfirmExit();
// Start-up, the main loop and the farewell; returns the exit code.
int RunVeltarok(int argc, char** argv);

#pragma once

void InitMainMenu();
void DrawTitleScreen();
void ShowAboutScreen();
bool ConfirmExit();
// Start-up, the main loop and the farewell; returns the exit code.
int RunVeltarok(int argc, char** argv);

// Screen primitives, the status line, message panels and the key wait.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "platform/dos/colors.h"  // the PC colours every screen is drawn in
#include "platform/dos/types.h"
#include "platform/terminal/screen.h"  // ScreenCharAt

inline constexpr int kBannerPrompt = 0;
inline constexpr int kBannerAlert = 1;
inline constexpr int kBannerTitle = 2;

void ParkCursor();
void SetColors(int fg, int bg);
void SetForeground(int fg);
void ClearScreen();
void GotoXY(int column, int row);
void Write(std::string_view text);
void WriteAt(int column, int row, std::string_view text);
// Writes the part of the text that fits up to lastColumn, so that a long
// value read from a file never runs over a frame or off the screen (nor
// into the very last cell, where it would scroll it).
void WriteClipped(int column, int row, int lastColumn, std::string_view text);
void WriteCentered(std::string_view text, int row, int left, int right);
void WriteCenteredLine(std::string_view text, int row);
void DrawFrame(int left, int top, int right, int bottom, int style);
void DrawShadowBox(int left, int top, int right, int bottom);
void FillBackground(unsigned char ch, int rows);
// The colours of the parts the screens of both programs share.
inline constexpr int kFieldFg = kYellow, kFieldBg = kGreen;          // every input field
inline constexpr int kMenuFg = kBlack, kMenuBg = kCyan;              // a form's menu
inline constexpr int kMenuBarFg = kWhite, kMenuBarBg = kBlack;       // its chosen item
inline constexpr int kQuestionFg = kLightBlue, kQuestionBg = kBlue;  // a yes/no question
inline constexpr int kAnswerFg = kLightCyan;                         // its chosen answer

// The desktop behind the screens: ░ in light grey on blue over rows 1..24;
// those colours stay set.
void DrawDesktop();
void ShowHint(std::string_view text);
void ShowBanner(std::string_view text, int row, int kind);
// The same panel for several lines, left-aligned in it, the middle line
// (the upper of two) on the row.
void ShowBannerLines(std::span<const std::string> lines, int row, int kind);
void ShowSignature(int column, int row);
// The about screens of both programs: the screen cleared in the given
// background, the desktop, the title in its box at the top, and the box
// from row 6 to boxBottom whose lines are then written in white.
void DrawAboutScreen(int clearBackground, std::string_view title, int boxBottom);
// Waits for a key, and drops whatever else was typed with it.
void WaitKey();

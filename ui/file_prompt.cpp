/*
 * Draws the common screen of the file commands and asks for a file name on it, drawing that screen
 * afresh afterwards so that the prompt panel disappears.
 */
#include "ui/file_prompt.h"

#include "platform/dos/cp866.h"
#include "ui/input.h"
#include "ui/screen.h"

namespace {
constexpr std::string_view kNameHint = "Введите имя файла из ~8 латинских букв~, ~пустая строка~ - отмена"_cp;
}

void DrawFileCommandScreen(std::string_view title) {
  DrawDesktop();
  ShowBanner(title, 2, kBannerTitle);
  ShowHint("");
}

std::string PromptFileName(std::string_view title, std::string_view prompt, int column, std::string_view initial,
                           std::string_view undefinedText) {
  DrawFileCommandScreen(title);
  ShowHint(kNameHint);
  SetColors(kYellow, kBlue);
  ShowBanner(prompt, 12, kBannerPrompt);
  // Nine columns take eight characters, since EditLine keeps the last column free.
  std::string name = EditLine(column, 12, 9, kFieldFg, kFieldBg, initial, undefinedText);
  DrawFileCommandScreen(title);
  return name;
}

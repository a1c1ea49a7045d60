/*
 * Prints the goodbye twice: on the cleared screen with \r\n line ends, then, after TerminalClose,
 * on the console with plain \n.
 */
#include "ui/farewell.h"

#include "platform/system/console.h"
#include "platform/terminal/terminal.h"
#include "ui/screen.h"

void SayFarewell(std::string_view nameAndVersion) {
  SetColors(kLightGray, kBlack);
  ClearScreen();
  SetForeground(kLightGreen);
  Write(nameAndVersion);
  SetForeground(kLightGray);
  Write(" by Vatrusin\r\nGood Bye...\r\n");
  TerminalClose();
  ConsoleWrite(nameAndVersion, kLightGreen);
  ConsoleWrite(" by Vatrusin\nGood Bye...\n");
}

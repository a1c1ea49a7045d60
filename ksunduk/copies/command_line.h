// K_Sunduk without the screen, for cron and scripts: in a project folder,
// --create makes today's copy, --list names the copies, --restore puts
// one back (or some of its files), --verify checks copies against their
// lists, --diff names what changed since a copy, --prune removes the
// oldest copies; the logs go to standard output as UTF-8.
#pragma once
#include "platform/system/command_line.h"

// The exit status of the command the arguments name; -1 when they name
// none of these, so that the program runs on the screen.
//   0   done, every file copied
//   1   done with files not copied, or refused (an existing copy without
//       --replace, an incomplete description, no such copy, a folder
//       that cannot be listed)
//   2   --create: the project's ksd_info cannot be read (the list and a
//       restore look only at the copies)
//   64  wrong usage (a restore without --yes, a comment that no
//       description can hold among it)
//   74  standard output cannot take the list
// --verify: 0 every copy matches its list, 1 one does not, 2 one has no
// list; --diff: 0 nothing changed, 1 something did, 2 it cannot tell.
int RunKSundukCommand(int argc, char** argv, const ProgramIdentity& program);

// The folder K_Sunduk was started in. The screens leave it to list and
// restore copies; its description is written there and its copies are
// made of it, whatever folder the screens were in.
#pragma once
#include "platform/system/files.h"

// Back into it through its handle, found however it is named now. When it
// cannot be entered, an alert names it and the error is returned: the
// program then stays where it is.
FileResult BackToStartFolder();

// Fitting a text into a field by the alignment code inside it.
#pragma once
#include <string>
#include <string_view>

// "\l", "\c", "\r" anywhere in the text choose left, centre or right; the
// result has exactly width characters (a too long text ends in ">").
std::string AlignText(std::string_view text, int width);
// The text as it fits in width columns: a longer one is cut, its last
// column ">", as a report cell shows it; a shorter one stays as it is.
std::string CutText(std::string_view text, int width);
// Replaces the characters of the line from position p (from 1) on by text.
void OverwriteAt(std::string& line, std::string_view text, int position);

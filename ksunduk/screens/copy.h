// Creating a copy: the copy directory of the working description, the
// masked files and ksd_info in it, with the copy log on screen.
#pragma once
#include <string_view>

#include "platform/dos/cp866.h"

// The alerts for a copy directory that cannot be one: where it is typed,
// and when a description read from a file names it.
inline constexpr std::string_view kRefusedCopyDirectory = "Каталог копии должен быть одним именем в каталоге проекта!"_cp;
inline constexpr std::string_view kNotACopyFolder =
    "Каталог существует, но не является копией. Введите другое имя каталога"_cp;

// Another run works in the project folder (the command line from cron, or
// a second screen), and went on working while this one waited.
inline constexpr std::string_view kProjectBusy =
    "В каталоге проекта работает другой запуск программы. Попробуйте позже"_cp;

void DrawCopyLog();
void CreateCopy();

#include "ksunduk/copies/command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ksunduk/copies/copylog.h"
#include "ksunduk/copies/description.h"
#include "ksunduk/copies/infofile.h"
#include "ksunduk/copies/projectcopy.h"
#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "platform/system/dirs.h"
#include "platform/system/lookup.h"
#include "platform/system/stop_signals.h"

namespace {
constexpr int kExitRefused = 1;
constexpr int kExitNoDescription = 2;

enum Option { kCreate, kList, kRestore, kComment, kReplace, kYes, kOptionCount };

std::array<CommandOption, kOptionCount> Options() {
  return {
      {{"--create", false}, {"--list", false}, {"--restore"}, {"--comment"}, {"--replace", false}, {"--yes", false}}};
}

struct Command {
  std::string_view action;  // --create, --list or --restore
  std::string_view copyName;
  std::string_view comment;
  bool hasComment = false;
  bool replace = false;
  bool yes = false;
};

// The characters of a comment that no description can hold, each named
// once as U+XXXX (a byte that is no UTF-8 as 0xXX): what CP866 lacks, and
// control characters, which would break or end the line of ksd_info.
std::string CharactersRefused(std::string_view utf8) {
  std::string names;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const char32_t cp = DecodeUtf8(utf8, i);
    if (cp == '\n' || (cp >= 32 && UnicodeToCp866(cp) >= 0)) continue;
    char name[16];
    if (cp == 0xFFFD && utf8.substr(start, i - start) != "\xEF\xBF\xBD")
      std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(utf8[start])));
    else
      std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    if (names.find(name) == std::string::npos) names += (names.empty() ? "" : ", ") + std::string(name);
  }
  return names;
}

// Why the text cannot be a copy's comment, empty when it can: at most six
// lines (a final line end ends the last one) of at most 255 characters,
// all of them characters a description holds.
std::string CommentRefusal(std::string_view utf8) {
  if (std::string refused = CharactersRefused(utf8); !refused.empty())
    return std::string("в комментарии знаки, которых не может быть в описании: "_cp) + refused;
  std::string_view text = utf8;
  if (text.ends_with('\n')) text.remove_suffix(1);
  std::size_t lines = 0;
  for (std::size_t start = 0; start <= text.size(); ++lines) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    if (Utf8ToCp866(text.substr(start, end - start)).size() > 255)
      return std::string("строка "_cp) + std::to_string(lines + 1) + std::string(" комментария длиннее 255 знаков"_cp);
    start = end + 1;
  }
  if (lines > static_cast<std::size_t>(kCommentLines)) return std::string("в комментарии больше шести строк"_cp);
  return {};
}

// The options of one action; false (after its message) when they do not
// belong to it.
bool ParseArguments(int argc, char** argv, Command& cmd, const ProgramIdentity& program) {
  std::vector<std::string_view> arguments(argv + 1, argv + argc);
  std::array<CommandOption, kOptionCount> options = Options();
  if (!ParseOptions(arguments, options, program)) return false;
  const bool create = options[kCreate].given, restore = options[kRestore].given;
  for (Option companion : {kComment, kReplace, kYes}) {
    const bool withCreate = companion != kYes;
    if (options[companion].given && !(withCreate ? create : restore)) {
      ReportUsageError(program,
                       std::string("ключ "_cp) + std::string(options[companion].name) +
                           std::string(withCreate ? " нужен с ключом --create"_cp : " нужен с ключом --restore"_cp));
      return false;
    }
  }
  int actions = options[kCreate].given + options[kList].given + options[kRestore].given;
  if (actions != 1) {
    ReportUsageError(program, "нужен один ключ: --create, --list или --restore"_cp);
    return false;
  }
  if (options[kComment].given) {
    if (std::string refusal = CommentRefusal(options[kComment].value); !refusal.empty()) {
      ReportUsageError(program, refusal);
      return false;
    }
  }
  cmd.action = create ? "--create" : restore ? "--restore" : "--list";
  cmd.copyName = options[kRestore].value;
  cmd.comment = options[kComment].value;
  cmd.hasComment = options[kComment].given;
  cmd.replace = options[kReplace].given;
  cmd.yes = options[kYes].given;
  return true;
}

void Say(std::string_view cp866Line) { ConsoleWrite(std::string(cp866Line) + "\n"); }

int Refuse(const ProgramIdentity& program, std::string_view cp866Message, int status = kExitRefused) {
  ConsoleWriteError(std::string(program.command) + ": " + std::string(cp866Message) + "\n");
  return status;
}

int RefuseFile(const ProgramIdentity& program, std::string_view cp866Name, int code) {
  ReportFileError(program, cp866Name, code);
  return kExitRefused;
}

// The log on standard output; a stop signal stops the work, which then
// tidies up and ends with 128 + the signal.
CopyLog StandardOutputLog() {
  CatchStopSignals();
  return {[](std::string_view line) { Say(line); }, [] { return StopSignal() != 0; }};
}

bool ReadProjectDescription(BackupDescription& description) {
  SetDefaultDescription(description);
  return CanOpenFile(kInfoFile) && ReadInfoFile(kInfoFile, description).ok();
}

// The comment of a copy: the text's lines as its comment lines.
void SetComment(BackupDescription& d, std::string_view text) {
  for (std::string& line : d.changesInfo) line.clear();
  std::size_t n = 0;
  for (std::size_t start = 0; start <= text.size() && n < d.changesInfo.size(); ++n) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    d.changesInfo[n] = Utf8ToCp866(text.substr(start, end - start)).substr(0, 255);
    start = end + 1;
  }
}

int Create(const Command& cmd, const ProgramIdentity& program) {
  BackupDescription project;
  if (!ReadProjectDescription(project))
    return Refuse(program, "в текущем каталоге нет читаемого описания проекта ksd_info"_cp, kExitNoDescription);
  // The project's description gets the copy's date, time and folder; the
  // comment given is the copy's alone.
  LocalDateTime now = CurrentDateTime();
  project.dateBackup = FormatBackupDate(now.day, now.month, now.year);
  project.timeBackup = FormatBackupTime(now.hour, now.minute);
  project.backupDirectory = project.dateBackup + ".KSD";
  BackupDescription d = project;
  if (cmd.hasComment) SetComment(d, cmd.comment);
  if (!DescriptionComplete(d)) return Refuse(program, "Данные в полях информции заполнены не полностью"_cp);
  const std::string exists =
      std::string("копия "_cp) + d.backupDirectory + std::string(" уже есть; ключ --replace заменит ее"_cp);
  switch (ExamineCopyFolder(d.backupDirectory)) {
    case CopyFolderState::Copy:
      if (!cmd.replace) return Refuse(program, exists);
      break;
    case CopyFolderState::Unfinished:
      if (!cmd.replace)
        return Refuse(program, std::string("каталог "_cp) + d.backupDirectory +
                                   std::string(" - копия без описания ksd_info; ключ --replace заменит его"_cp));
      break;
    case CopyFolderState::OtherFolder: return Refuse(program, kNotACopyFolder);
    default: break;
  }
  CopyResult r = MakeCopy(d, &project, cmd.replace ? ExistingCopy::Replace : ExistingCopy::Keep, StandardOutputLog());
  if (StopSignal()) return StopExitCode();
  switch (r.failure) {
    case CopyFailure::None:
    case CopyFailure::Stopped: break;
    case CopyFailure::InfoNotWritten: return RefuseFile(program, kInfoFile, r.code);
    case CopyFailure::NotMade:
    case CopyFailure::NotOnDisk:
    case CopyFailure::InfoNotCopied: return RefuseFile(program, d.backupDirectory, r.code);
    case CopyFailure::Refused: return Refuse(program, kRefusedCopyDirectory);
    case CopyFailure::NotACopy: return Refuse(program, kNotACopyFolder);
    case CopyFailure::Exists: return Refuse(program, exists);
    case CopyFailure::Busy: return Refuse(program, kProjectBusy);
  }
  return r.notCopied > 0 || r.skippedMasks > 0 ? kExitRefused : 0;
}

// The moment a copy was made, for the order of the list; a date or time
// that cannot be read sorts as the oldest.
std::tuple<int, int, int, int, int> MadeAt(const BackupDescription& d) {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0;
  if (std::sscanf(d.dateBackup.c_str(), "%2d_%2d_%2d", &day, &month, &year) != 3) return {-1, 0, 0, 0, 0};
  std::sscanf(d.timeBackup.c_str(), "%2d:%2d", &hour, &minute);
  year += year >= 80 ? 1900 : 2000;  // two digits, from the DOS years on
  return {year, month, day, hour, minute};
}

int List(const ProgramIdentity& program) {
  struct Listed {
    std::string folder;
    BackupDescription description;
  };
  std::vector<DirEntry> entries;
  // A folder not read to its end is no list of its copies.
  if (FileResult r = FindEntries("*.ksd", entries); !r.ok()) return RefuseFile(program, CurrentDirectory(), r.code);
  std::vector<Listed> copies;
  for (const DirEntry& e : entries) {
    if (!e.isDirectory || ExamineCopyFolder(e.name) != CopyFolderState::Copy) continue;
    Listed listed{e.name, {}};
    ClearDescription(listed.description);
    if (ReadInfoFile(e.name + "/" + std::string(kInfoFile), listed.description).ok()) copies.push_back(listed);
  }
  std::stable_sort(copies.begin(), copies.end(),
                   [](const Listed& a, const Listed& b) { return MadeAt(a.description) > MadeAt(b.description); });
  std::string listing;
  for (const Listed& c : copies) {
    std::string comment;
    for (const std::string& line : c.description.changesInfo) {
      std::string text = TrimmedText(line);
      if (!text.empty()) comment += (comment.empty() ? "" : " ") + text;
    }
    listing += c.folder + "\t" + c.description.dateBackup + "\t" + c.description.timeBackup + "\t" + comment + "\n";
  }
  return PrintOutput(program, Cp866ToUtf8(listing));
}

int Restore(const Command& cmd, const ProgramIdentity& program) {
  std::string name = Utf8ToCp866(cmd.copyName);
  if (!cmd.yes)
    return Refuse(program, "восстановление заменит файлы проекта файлами копии; подтвердите его ключом --yes"_cp,
                  kExitUsage);
  DirHandle copy, project;
  if (RefusedCopyDirectory(name) || ExamineCopyFolder(name) != CopyFolderState::Copy ||
      !OpenDirectory(SlashPath(name), copy).ok() || !OpenCurrentDirectory(project).ok())
    return Refuse(program, std::string("копии "_cp) + name + std::string(" в этом каталоге нет"_cp));
  CopyResult r = RestoreCopy(copy, project, StandardOutputLog());
  if (StopSignal()) return StopExitCode();
  if (r.failure == CopyFailure::Busy) return Refuse(program, kProjectBusy);
  if (r.failure != CopyFailure::None) return RefuseFile(program, name, r.code);
  return r.notCopied > 0 ? kExitRefused : 0;
}
}  // namespace

int RunKSundukCommand(int argc, char** argv, const ProgramIdentity& program) {
  if (argc < 2) return -1;
  std::array<CommandOption, kOptionCount> options = Options();
  if (!IsOneOf(argv[1], options)) return -1;
  Command cmd;
  if (!ParseArguments(argc, argv, cmd, program)) return kExitUsage;
  if (cmd.action == "--create") return Create(cmd, program);
  if (cmd.action == "--list") return List(program);
  return Restore(cmd, program);
}

/*
 * Turns program arguments into one action on the project in the current directory and answers with
 * an exit status. RunKSundukCommand tests the first argument, ParseArguments checks the rest and
 * fills a Command, and a switch hands it to the function of that action. Arguments arrive as UTF-8
 * and messages are built in CP866, so names are converted before they are joined to a message.
 * Actions that copy, check or remove catch stop signals before the work and test StopSignal during
 * or after it, so an interruption ends with StopExitCode and not as an ordinary failure.
 */
#include "ksunduk/copies/command_line.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ksunduk/copies/catalog.h"
#include "ksunduk/copies/copylog.h"
#include "ksunduk/copies/description.h"
#include "ksunduk/copies/history.h"
#include "ksunduk/copies/infofile.h"
#include "ksunduk/copies/manifest.h"
#include "ksunduk/copies/projectcopy.h"
#include "platform/dos/cp866.h"
#include "platform/system/console.h"
#include "platform/system/dirs.h"
#include "platform/system/lookup.h"
#include "platform/system/stop_signals.h"
#include "platform/system/tree.h"

namespace {
// Also the answer of --verify and --diff when they find a difference, so 1 does not always mean
// that the action failed to run.
constexpr int kExitRefused = 1;
constexpr int kExitNoDescription = 2;

// The values index the array from Options(), so a new option must take the same place in both
// lists; kOptionCount stays last because it sizes that array.
enum Option { kCreate, kList, kRestore, kVerify, kDiff, kPrune, kComment, kReplace, kYes, kKeep, kOptionCount };
constexpr Option kActions[] = {kCreate, kList, kRestore, kVerify, kDiff, kPrune};

// A fresh table for each caller, since parsing records in it which options were given. The entries
// marked false are bare switches; --restore, --comment and --keep carry a value that
// ParseArguments reads.
std::array<CommandOption, kOptionCount> Options() {
  return {{{"--create", false},
           {"--list", false},
           {"--restore"},
           {"--verify", false},
           {"--diff", false},
           {"--prune", false},
           {"--comment"},
           {"--replace", false},
           {"--yes", false},
           {"--keep"}}};
}

// The views own no text, so the arguments they point into must outlive the command, as argv does
// while RunKSundukCommand runs.
struct Command {
  Option action = kList;
  std::string_view copyName;
  std::string_view comment;
  bool hasComment = false;
  bool replace = false;
  bool yes = false;
  int keep = 0;
  std::vector<std::string_view> operands;  // the copies of --verify and --diff, the paths of --restore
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
    // A bad byte decodes to U+FFFD, and so does that character when it is really in the text.
    // Comparing the source bytes tells them apart: a lone FF is reported as 0xFF, the three bytes
    // EF BF BD as U+FFFD.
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
  // Empty lines count too: a, an empty line and b make three. An empty text still passes once,
  // because start may equal the size, and counts as one line.
  for (std::size_t start = 0; start <= text.size(); ++lines) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    // Measured after the conversion, where a character is one byte; in UTF-8 a Cyrillic letter
    // takes two, and 128 of them would already look too long.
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
  if (!ParseOptions(arguments, options, program, &cmd.operands)) return false;
  const bool create = options[kCreate].given, restore = options[kRestore].given, prune = options[kPrune].given;
  struct Companion {
    Option option;
    bool allowed;
    std::string_view needs;
  };
  const Companion companions[] = {
      {kComment, create, " нужен с ключом --create"_cp},
      {kReplace, create, " нужен с ключом --create"_cp},
      {kYes, restore || prune, " нужен с ключом --restore или --prune"_cp},
      {kKeep, prune, " нужен с ключом --prune"_cp},
  };
  // Checked before the actions are counted, so --keep 3 alone is told that it needs --prune,
  // rather than that an action is missing.
  for (const Companion& c : companions) {
    if (options[c.option].given && !c.allowed) {
      ReportUsageError(program, std::string("ключ "_cp) + std::string(options[c.option].name) + std::string(c.needs));
      return false;
    }
  }
  int actions = 0;
  for (Option action : kActions) {
    if (!options[action].given) continue;
    ++actions;
    cmd.action = action;
  }
  if (actions != 1) {
    ReportUsageError(program, "нужен один ключ: --create, --list, --restore, --verify, --diff или --prune"_cp);
    return false;
  }
  // How many operands the action takes: --verify one copy or none, --diff
  // one or two, --restore any number of paths.
  const std::size_t most = cmd.action == kVerify ? 1 : cmd.action == kDiff ? 2 : cmd.action == kRestore ? SIZE_MAX : 0;
  // The limit is also the index of the first operand too many: --verify A B has a limit of 1, so
  // operands[1], B, is named in the message. SIZE_MAX cannot be exceeded, so --restore does not
  // get here.
  if (cmd.operands.size() > most) {
    ReportUsageError(program, std::string("лишний параметр '"_cp) + Utf8ToCp866(cmd.operands[most]) + "'");
    return false;
  }
  if (cmd.action == kDiff && cmd.operands.empty()) {
    ReportUsageError(program, "после ключа --diff нужна копия (или две)"_cp);
    return false;
  }
  if (prune) {
    std::string_view keep = options[kKeep].value;
    // At most nine digits keep stoi within int, as 999999999 fits. Signs, letters and an empty
    // value become 0, which the test below refuses together with a real 0, while 007 is accepted
    // as 7.
    const bool number =
        !keep.empty() && keep.size() <= 9 && keep.find_first_not_of("0123456789") == std::string_view::npos;
    cmd.keep = number ? std::stoi(std::string(keep)) : 0;
    if (!options[kKeep].given || cmd.keep < 1) {
      ReportUsageError(program, "ключ --prune нужен с ключом --keep N, где N - сколько копий оставить, не меньше 1"_cp);
      return false;
    }
  }
  if (options[kComment].given) {
    if (std::string refusal = CommentRefusal(options[kComment].value); !refusal.empty()) {
      ReportUsageError(program, refusal);
      return false;
    }
  }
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
  // Done as the log is built, so signals are caught before MakeCopy or RestoreCopy, which receive
  // the log, begins its work.
  CatchStopSignals();
  return {[](std::string_view line) { Say(line); }, [] { return StopSignal() != 0; }};
}

bool ReadProjectDescription(BackupDescription& description) {
  SetDefaultDescription(description);
  return CanOpenFile(kInfoFile) && ReadInfoFile(kInfoFile, description).ok();
}

// The comment of a copy: the text's lines as its comment lines.
void SetComment(BackupDescription& d, std::string_view text) {
  // The project's own comment lines are cleared first, so a shorter text leaves none of them
  // behind. The bound on n below keeps the writes inside the array whatever the text holds.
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
  // The name comes from the date alone, so a second copy on the same day meets the folder of the
  // first and needs --replace.
  project.backupDirectory = project.dateBackup + ".KSD";
  BackupDescription d = project;
  if (cmd.hasComment) SetComment(d, cmd.comment);
  if (!DescriptionComplete(d)) return Refuse(program, "Данные в полях информции заполнены не полностью"_cp);
  const std::string exists =
      std::string("копия "_cp) + d.backupDirectory + std::string(" уже есть; ключ --replace заменит ее"_cp);
  // Tested before any copying, so the user gets advice that fits what is in the folder. MakeCopy
  // can still answer Exists or NotACopy, and those are reported with the same texts.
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
  // Comes before the failure is examined, so an interrupted copy ends with the signal's status and
  // not as an error.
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
  // A copy that was made but left files or masks out still ends with 1, so a script can tell it
  // from a full one.
  return r.notCopied > 0 || r.skippedMasks > 0 ? kExitRefused : 0;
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
  // The stable sort keeps copies of the same moment in the order found; a date that cannot be read
  // gives the year -1 and sinks to the end.
  std::stable_sort(copies.begin(), copies.end(),
                   [](const Listed& a, const Listed& b) { return MadeAt(a.description) > MadeAt(b.description); });
  std::string listing;
  for (const Listed& c : copies) {
    std::string comment;
    for (const std::string& line : c.description.changesInfo) {
      std::string text = TrimmedText(line);
      // Empty lines are dropped and the rest joined by one space, so the lines a, empty and b give
      // "a b" and the copy stays on one row.
      if (!text.empty()) comment += (comment.empty() ? "" : " ") + text;
    }
    listing += c.folder + "\t" + c.description.dateBackup + "\t" + c.description.timeBackup + "\t" + comment + "\n";
  }
  return PrintOutput(program, Cp866ToUtf8(listing));
}

// The copy named on the command line, in the current directory (the
// project folder); false, with the message, when there is none.
bool OpenCopy(std::string_view utf8Name, DirHandle& copy, const ProgramIdentity& program, int status = kExitRefused) {
  const std::string name = Utf8ToCp866(utf8Name);
  // The tests run left to right, so a refused name is not examined as a folder, and only a folder
  // recognised as a copy is opened. A failure of any of them ends in the same message.
  if (!RefusedCopyDirectory(name) && ExamineCopyFolder(name) == CopyFolderState::Copy &&
      OpenDirectory(SlashPath(name), copy).ok())
    return true;
  Refuse(program, std::string("копии "_cp) + name + std::string(" в этом каталоге нет"_cp), status);
  return false;
}

int Restore(const Command& cmd, const ProgramIdentity& program) {
  std::string name = Utf8ToCp866(cmd.copyName);
  // Asked before anything is opened, since restoring overwrites project files; a missing --yes
  // counts as a usage error, not as a failed restore.
  if (!cmd.yes)
    return Refuse(program, "восстановление заменит файлы проекта файлами копии; подтвердите его ключом --yes"_cp,
                  kExitUsage);
  DirHandle copy, project;
  if (!OpenCopy(cmd.copyName, copy, program) || !OpenCurrentDirectory(project).ok()) return kExitRefused;
  // Only the paths named, each of them in the copy.
  std::vector<std::string> only;
  // All the paths are resolved before RestoreCopy starts, so one wrong name stops the command
  // while the project is still untouched.
  for (std::string_view path : cmd.operands) {
    only.push_back(FindInCopy(copy, path));
    if (only.back().empty())
      return Refuse(program, std::string("в копии "_cp) + name + std::string(" нет "_cp) + Utf8ToCp866(path));
  }
  CopyResult r = RestoreCopy(copy, project, StandardOutputLog(), only);
  if (StopSignal()) return StopExitCode();
  if (r.failure == CopyFailure::Busy) return Refuse(program, kProjectBusy);
  if (r.failure != CopyFailure::None) return RefuseFile(program, name, r.code);
  return r.notCopied > 0 ? kExitRefused : 0;
}

// "COPY\PATH - what", in UTF-8.
std::string FindingLine(const std::string& copy, const std::string& path, std::string_view cp866What) {
  return ShownPath(path.empty() ? copy : copy + "/" + path) +
         Cp866ToUtf8(std::string(" - "_cp) + std::string(cp866What)) + "\n";
}

// Status 0 when every copy matches its list, 1 when one does not, 2 when
// one has none (and nothing else was found).
int Verify(const Command& cmd, const ProgramIdentity& program) {
  CatchStopSignals();
  DirHandle project;
  std::vector<CopyInFolder> copies;
  if (FileResult r = OpenCurrentDirectory(project); !r.ok()) return RefuseFile(program, ".", r.code);
  if (!cmd.operands.empty()) {
    DirHandle copy;
    if (!OpenCopy(cmd.operands.front(), copy, program)) return kExitRefused;
    // Only the name is filled, because the loop below reads nothing else of the entry.
    copies.push_back({ResolvePath(Utf8ToCp866(cmd.operands.front()), PathLookup::Folders), {}, {}});
  } else {
    FindCopies(project, copies);
  }
  if (copies.empty()) return PrintOutput(program, Cp866ToUtf8("В этом каталоге нет ни одной копии!\n"_cp));
  int status = 0;
  for (const CopyInFolder& c : copies) {
    DirHandle copy;
    std::string out;
    CopyCheck check;
    const bool open = OpenSubfolder(project, c.name, copy).ok();
    if (open) check = CheckCopy(copy, [] { return StopSignal() != 0; });
    // Leaves before the findings are used, since an interrupted check may not have seen the whole
    // copy.
    if (StopSignal()) return StopExitCode();
    for (const CopyFinding& f : check.findings) {
      switch (f.kind) {
        case CopyFinding::Changed: out += FindingLine(c.name, f.path, "содержимое не совпадает со списком"_cp); break;
        case CopyFinding::Missing: out += FindingLine(c.name, f.path, "нет в копии"_cp); break;
        case CopyFinding::Extra: out += FindingLine(c.name, f.path, "нет в списке"_cp); break;
        case CopyFinding::Unreadable:
          out += FindingLine(c.name, f.path, std::string("не читается: "_cp) + FileErrorReason(f.code));
          break;
      }
    }
    if (!open) {
      out += FindingLine(c.name, "", "не читается"_cp);
      status = 1;
    } else if (!check.listed) {
      out += FindingLine(c.name, "", "нет списка файлов"_cp);
      // 1 outranks 2: this sets 2 only over 0, while the other branches overwrite it with 1.
      // Copies that are unlisted, changed and unlisted take the status through 2, 1 and 1.
      if (status == 0) status = 2;
    } else if (check.damaged) {
      out += FindingLine(c.name, "", "список файлов поврежден"_cp);
      status = 1;
    } else if (!check.findings.empty()) {
      status = 1;
    } else {
      out += FindingLine(c.name, "", std::string("в порядке, файлов: "_cp) + std::to_string(check.files));
    }
    if (PrintOutput(program, out) != 0) return kExitIoError;
  }
  return status;
}

// Status 0 when nothing changed, 1 when something did, 2 when it cannot
// be told.
int Diff(const Command& cmd, const ProgramIdentity& program) {
  constexpr int kCannotTell = 2;
  CatchStopSignals();
  FileList before, after;
  bool listed = false, laterListed = false;
  DirHandle copy, later;
  if (!OpenCopy(cmd.operands.front(), copy, program, kCannotTell)) return kCannotTell;
  const std::string name = Utf8ToCp866(cmd.operands.front());
  if (!CopyContents(copy, before, listed))
    return Refuse(program, std::string("копию "_cp) + name + std::string(" нельзя прочитать целиком"_cp), kCannotTell);
  if (cmd.operands.size() == 2) {
    const std::string laterName = Utf8ToCp866(cmd.operands.back());
    if (!OpenCopy(cmd.operands.back(), later, program, kCannotTell)) return kCannotTell;
    if (!CopyContents(later, after, laterListed))
      return Refuse(program, std::string("копию "_cp) + laterName + std::string(" нельзя прочитать целиком"_cp),
                    kCannotTell);
  } else {
    BackupDescription project;
    if (!ReadProjectDescription(project))
      return Refuse(program, "в текущем каталоге нет читаемого описания проекта ksd_info"_cp, kCannotTell);
    // Faults go to standard error, which keeps standard output to the change lines alone.
    const CopyLog faults{[&](std::string_view line) {
                           ConsoleWriteError(std::string(program.command) + ": " + std::string(line) + "\n");
                         },
                         [] { return StopSignal() != 0; }};
    CopyResult r = ListProjectFiles(project, after, faults);
    if (StopSignal()) return StopExitCode();
    if (r.failure != CopyFailure::None) {
      ReportFileError(program, ".", r.code);
      return kCannotTell;
    }
    // A file that could not be listed would look like one deleted from the project, so no
    // comparison is made.
    if (r.notCopied > 0) return kCannotTell;
  }
  std::string out;
  // laterListed stays false for the project, so the last argument is true only when two copies are
  // compared and both came with a list.
  const std::vector<FileChange> changes = CompareFiles(before, after, listed && laterListed);
  for (const FileChange& change : changes) out += std::string(1, change.mark) + " " + ShownPath(change.path) + "\n";
  if (PrintOutput(program, out) != 0) return kExitIoError;
  return changes.empty() ? 0 : 1;
}

int Prune(const Command& cmd, const ProgramIdentity& program) {
  CatchStopSignals();
  BackupDescription description;
  DirHandle project;
  if (!ReadProjectDescription(description) || !OpenCurrentDirectory(project).ok())
    return Refuse(program, "в текущем каталоге нет читаемого описания проекта ksd_info"_cp, kExitNoDescription);
  FolderLock lock;
  // The lock is sought before the copies are listed, so that the choice and the removal both fall
  // under it; if another holder keeps it past the wait, nothing is removed.
  if (LockFolder(project, lock, kBusyWaitMilliseconds).code == EWOULDBLOCK) return Refuse(program, kProjectBusy);
  std::vector<CopyInFolder> copies;
  FindCopies(project, copies);
  const std::vector<CopyInFolder> gone = CopiesToPrune(copies, description.projectName, cmd.keep);
  if (gone.empty()) return PrintOutput(program, Cp866ToUtf8("Удалять нечего\n"_cp));
  int status = 0;
  for (const CopyInFolder& c : gone) {
    StopPoint("prune");
    // A signal takes effect between copies here: those already removed stay removed and the rest
    // are left.
    if (StopSignal()) return StopExitCode();
    const std::string when = TrimmedText(c.description.dateBackup) + " " + TrimmedText(c.description.timeBackup);
    // Without --yes this is a rehearsal: the same copies are named and nothing is removed.
    if (!cmd.yes) {
      Say(std::string("Будет удалена копия "_cp) + c.shown + std::string(" от "_cp) + when);
    } else if (FileResult r = RemoveCopy(project, c); r.ok()) {
      Say(std::string("Удалена копия "_cp) + c.shown + std::string(" от "_cp) + when);
    } else {
      // One failure is remembered and the loop goes on, so a stubborn copy does not keep the
      // others from being removed.
      status = RefuseFile(program, c.shown, r.code);
    }
  }
  if (StopSignal()) return StopExitCode();
  return status;
}
}  // namespace

// Answers -1 when there are no arguments or the first is no known option, which tells the caller
// that no action was asked for; otherwise the exit status. Only argv[1] is tested here: --list X
// passes this test and is then refused by ParseArguments, as --list takes no operand.
int RunKSundukCommand(int argc, char** argv, const ProgramIdentity& program) {
  if (argc < 2) return -1;
  std::array<CommandOption, kOptionCount> options = Options();
  if (!IsOneOf(argv[1], options)) return -1;
  Command cmd;
  if (!ParseArguments(argc, argv, cmd, program)) return kExitUsage;
  switch (cmd.action) {
    case kCreate: return Create(cmd, program);
    case kRestore: return Restore(cmd, program);
    case kVerify: return Verify(cmd, program);
    case kDiff: return Diff(cmd, program);
    case kPrune: return Prune(cmd, program);
    default: return List(program);
  }
}

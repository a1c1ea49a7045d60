# What the tests of K_Sunduk's command line share. Sourced; the caller
# sets bindir (the folder of the programs).

# description DATE COMMENT [MASK...]: the 47 lines of a description with
# name, version, environment, that date, 09:07, its copy folder DATE.KSD,
# a comment and the masks (default: *.* and src).
description() {
  local date=$1 comment=$2
  shift 2
  [ $# -eq 0 ] && set -- "*.*" "src"
  printf '%s\r\n' "header" "credit" "do not edit" "" "[PROJECT_NAME]" "demo" "" "[PROJECT_VERSION]" "1.00" "" \
    "[PROGRAMMING_ENVIRONMENT]" "gcc" "" "[DATE_BACKUP]" "$date" "" "[TIME_BACKUP]" "09:07" "" \
    "[BACKUP_DIRECTORY]" "$date.KSD" "" "[CHANGES_INFO]" "$comment" "" "" "" "" "" "" "[BACKUP_MASK]" "$#" "$@"
  for ((i = $# + 1; i <= 15; i++)); do printf '\r\n'; done
}

# snapshot FOLDER: every entry below it (kind, mode, size, modification
# time, link target, contents), but copy folders (*.KSD) and the program's
# temporary entries (.~*) at its top.
snapshot() {
  local top=( \( -regex '\./[^/]*\.KSD' -o -regex '\./\.~[^/]*' \) -prune -o )
  (cd "$1" &&
    find . -mindepth 1 "${top[@]}" -printf '%P|%y|%m|%s|%T@|%l\n' | sort &&
    find . -mindepth 1 "${top[@]}" -type f -printf '%P\0' | sort -z | xargs -0 -r md5sum)
}

# temporaries FOLDER: the program's temporary entries anywhere below it,
# the outermost of each nest.
temporaries() { find "$1" -mindepth 1 -name '.~*' -prune -print; }

# ksunduk ARGS...: the program in the current folder, its output in
# $tmp/out and $tmp/err, its status in $status (the shell's word on a
# program killed by a signal kept off the test's output).
ksunduk() {
  status=$({ "$bindir/k_sunduk" "$@" </dev/null >"$tmp/out" 2>"$tmp/err"; echo $?; } 2>/dev/null)
}

# The working folder of scripts/run.sh: gets the example plant as
# DEFAULT.DAT when it holds no data file of that name in any letter case.
# Never replaces a file: the copy is made only where no file of that name
# exists, and the create fails rather than overwrite one that appeared.

# prepare_workdir FOLDER EXAMPLE
prepare_workdir() {
  local work=$1 example=$2
  mkdir -p "$work" || return 1
  [ -f "$example" ] || return 0
  local existing
  # The bracket makes it a pattern, which nocaseglob matches in any case.
  existing=$(shopt -s nocaseglob nullglob; printf '%s\n' "$work"/[d]efault.dat)
  [ -n "$existing" ] && return 0
  (set -o noclobber; cat "$example" >"$work/DEFAULT.DAT") 2>/dev/null || true
}

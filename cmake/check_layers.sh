#!/bin/sh
# Checks one brevane library against the order of the libraries, after its
# objects are compiled and before they are archived (brevane_library in
# CMakeLists.txt). It refuses
# - a header of the source tree outside the folders the library may use,
#   as the compiler resolved it: the include roots stop "text/output.h",
#   but not "../text/output.h";
# - an undefined brevane:: symbol of its objects that neither they nor the
#   archives of the libraries it links define: a function declared by hand
#   compiles, and an archive is never linked on its own;
# - a header of its folder's own (--own), such as "surface/eighth.h",
#   included by name from a file of another folder: a folder's workings
#   that the headers of its contract use, but nobody above may.
# Usage: check_layers.sh LIBRARY SOURCE_DIR BINARY_DIR NM --allowed FOLDER...
#   --archives ARCHIVE... --sources SOURCE... --objects OBJECT...
#   [--own HEADER...] --compile COMPILER FLAGS...
# The flags are used only where the compiler's dependency files are gone.
set -eu

library=$1
source_dir=$2
binary_dir=$3
nm=$4
shift 4

nl='
'
tab=$(printf '\t')
allowed=''
archives=''
sources=''
objects=''
own=''
group=''
while [ $# -gt 0 ]; do
  case $1 in
    --allowed | --archives | --sources | --objects | --own) group=$1 ;;
    --compile) shift; break ;;
    *)
      case $group in
        --allowed) allowed=$allowed$1$nl ;;
        --archives) archives=$archives$1$nl ;;
        --sources) sources=$sources$1$nl ;;
        --objects) objects=$objects$1$nl ;;
        --own) own=$own$1$nl ;;
      esac
      ;;
  esac
  shift
done
# What is left is the compiler and its flags.

work=$(mktemp -d "${TMPDIR:-/tmp}/brevane_layers_XXXXXX")
trap 'rm -rf "$work"' EXIT
# Lists below are split at newlines alone, and never globbed.
IFS=$nl
set -f
failed=''
folders=$(printf '%s' "$allowed" | tr '\n' ' ')
may_use="$library may use only: ${folders% }"

# The headers. The Makefile generator keeps the compiler's dependency file
# beside each object; where one is missing, list the headers again.
missing=''
for object in $objects; do
  if [ -f "$object.d" ]; then
    cat "$object.d"
  else
    missing=1
  fi
done >"$work/rules"
if [ -n "$missing" ]; then
  if [ $# -eq 0 ] || [ -z "$sources" ]; then
    echo "brevane layers: $library: no dependency files beside its objects, and no" \
         "compiler to list its headers with" >&2
    exit 1
  fi
  for source in $sources; do
    if ! "$@" -MM "$source" >>"$work/rules"; then
      echo "brevane layers: $library: could not list the headers of $source with $1" >&2
      exit 1
    fi
  done
fi

# Each rule is "object: source header... \", over several lines; write one
# "source<tab>header" line a header. An escaped space stays in its name.
awk '
  {
    if (sub(/\\$/, "")) { rule = rule $0 " "; next }
    rule = rule $0
    gsub(/\\ /, "\001", rule)
    colon = index(rule, ": ")
    if (colon > 0) {
      count = split(substr(rule, colon + 2), word, /[ \t]+/)
      source = ""
      for (i = 1; i <= count; i++) {
        if (word[i] == "") continue
        gsub(/\001/, " ", word[i])
        if (source == "") source = word[i]
        else print source "\t" word[i]
      }
    }
    rule = ""
  }' "$work/rules" | sort -u >"$work/includes"

# The include roots are links into the source tree, and "../" climbs: a
# header belongs to the folder of its real directory. Each directory is
# resolved once.
canonical() {
  (cd "$1" 2>/dev/null && pwd -P) || printf '%s\n' "$1"
}
# Splits the header in $2 into dir and base (awk, not the shell).
# shellcheck disable=SC2016
split_header='{
    dir = $2
    base = $2
    if (sub(/\/[^\/]*$/, "", dir)) base = substr($2, length(dir) + 2)
    else dir = "."
    if (dir == "") dir = "/"
  }'
awk -F "$tab" "$split_header"' { print dir }' "$work/includes" | sort -u |
  while IFS='' read -r dir; do
    printf '%s\t%s\n' "$dir" "$(canonical "$dir")"
  done >"$work/directories"
# Headers outside the source tree, or in the build tree, are no folder's.
awk -F "$tab" -v source_dir="$(canonical "$source_dir")/" \
  -v binary_dir="$(canonical "$binary_dir")/" -v allowed="$folders" '
  NR == FNR { real[$1] = $2; next }
  '"$split_header"'
  {
    path = real[dir] "/" base
    if (index(path, binary_dir) == 1 || index(path, source_dir) != 1) next
    path = substr(path, length(source_dir) + 1)
    count = split(allowed, folder, " ")
    for (i = 1; i <= count; i++)
      if (index(path, folder[i] "/") == 1) next
    print $1 "\t" path
  }' "$work/directories" "$work/includes" >"$work/climbing"
while IFS=$tab read -r source path; do
  echo "brevane layers: $library: ${source#"$source_dir"/} includes $path;" \
       "$may_use" >&2
  failed=1
done <"$work/climbing"

# Every file of the source tree that the objects read, sources and headers,
# by its path in the tree; each that lies outside a folder's own header's
# folder may not include that header by name. Includes are by the path
# from the folder's parent ("surface/eighth.h"), perhaps after "../"s.
if [ -n "$own" ]; then
  awk -F "$tab" -v source_dir="$(canonical "$source_dir")/" \
    -v binary_dir="$(canonical "$binary_dir")/" '
    NR == FNR { real[$1] = $2; next }
    '"$split_header"'
    {
      path = real[dir] "/" base
      if (index(path, binary_dir) != 1 && index(path, source_dir) == 1)
        print substr(path, length(source_dir) + 1)
    }' "$work/directories" "$work/includes" >"$work/read"
  for source in $sources; do
    source=$(canonical "$(dirname "$source")")/$(basename "$source")
    case $source in "$(canonical "$source_dir")"/*) ;; *) continue ;; esac
    printf '%s\n' "${source#"$(canonical "$source_dir")"/}"
  done >>"$work/read"
  sort -u "$work/read" -o "$work/read"
  for header in $own; do
    folder=${header%%/*}
    pattern=$(printf '%s' "$header" | sed 's/[.]/[.]/g')
    pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]([.][.]/)*${pattern}[\">]"
    while IFS='' read -r file; do
      case $file in "$folder"/*) continue ;; esac
      if grep -q -E -e "$pattern" "$source_dir/$file"; then
        echo "brevane layers: $library: $file includes $header, which is $folder's own:" \
             "use the contract of $folder's other headers" >&2
        failed=1
      fi
    done <"$work/read"
  done
fi

if ! command -v "$nm" >/dev/null; then
  echo "brevane layers: $library: cannot run nm ($nm) to read its symbols" >&2
  exit 1
fi
# The symbols: those of the project, with the names the compiler gives a
# class's vtable and type information.
project='^((vtable|typeinfo|typeinfo name|VTT) for )?brevane::'
# nm writes to files, so that its failure stops the check. Each line of
# -A starts with the object's path and a colon.
# shellcheck disable=SC2086 # split at newlines alone
"$nm" -A -C --undefined-only $objects >"$work/nm_undefined"
awk -v project="$project" '
  {
    colon = index($0, ":")
    object = substr($0, 1, colon - 1)
    symbol = substr($0, colon + 1)
    sub(/.*\//, "", object)
    if (sub(/^ *U /, "", symbol) && symbol ~ project) print object "\t" symbol
  }' "$work/nm_undefined" >"$work/undefined"
# Inline functions and templates are defined, weakly, where they are used.
# shellcheck disable=SC2086 # split at newlines alone
"$nm" -C --defined-only $objects $archives >"$work/nm_defined"
awk 'NF >= 3 && $2 ~ /^[A-Za-z]$/ { sub(/^[^ ]* [^ ] /, ""); print }' \
  "$work/nm_defined" >"$work/defined"
awk -F "$tab" 'NR == FNR { defined[$0] = 1; next } !($2 in defined)' \
  "$work/defined" "$work/undefined" | sort -u >"$work/missing"
while IFS=$tab read -r object symbol; do
  echo "brevane layers: $library: $object uses $symbol, which neither it nor a library" \
       "it links defines; $may_use" >&2
  failed=1
done <"$work/missing"

[ -z "$failed" ]

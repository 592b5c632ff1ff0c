#!/usr/bin/env bash
# The documents stay true: every command of the README (its ```sh blocks,
# but the two that build from nothing and the install, which CI runs) runs
# as written at the top of a tree with the build and the examples, and
# every example of the manual pages runs as written against an install of
# the build, the blocks of a document in turn in a directory of its own, as
# a reader runs them, each with status 0; every
# link of the README leads to a file, or a heading, there is, in the source
# tree and where the README is installed. A block that needs a program not
# installed (povray, prusa-slicer, admesh, f3d and xvfb-run) is passed
# over, and said so.
# Usage: documents.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d /tmp/brevane_documents_XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Whether every program a block names that may be missing is installed.
runnable() {
  local tool
  for tool in povray prusa-slicer admesh f3d xvfb-run rsvg-convert; do
    if grep -q "\(^\|[ |(]\)$tool " <<<"$1" && ! command -v "$tool" >/dev/null 2>&1; then
      echo "passed over, $tool is not installed: $(head -n 1 <<<"$1")"
      return 1
    fi
  done
}

# run_block NAME DIR TEXT: the block's commands in DIR, stopping at the
# first that fails. A block of scene text (its first line a directive or a
# comment of POV-Ray's, or an object) is no command.
run_block() {
  local name=$1 dir=$2 text=$3 first
  first=$(grep -v '^export PATH=\|^doc=\|^$' <<<"$text" | head -n 1)
  case $first in \#* | //* | *\{*) return 0 ;; esac
  runnable "$text" || return 0
  printf '%s\n' "$text" >"$dir/block.sh"
  if ! (cd "$dir" && bash -e block.sh >"$dir/block.log" 2>&1); then
    fail "$name, in $dir: $(tail -n 5 "$dir/block.log")"
  fi
}

# The README's blocks, run where its commands are written for: the top of
# the repository, after the build.
readme=$source/README.md
n=0
block=
inside=0
while IFS= read -r line; do
  if [ "$inside" -eq 0 ] && [ "$line" = '```sh' ]; then
    inside=1
    block=
    continue
  fi
  if [ "$inside" -eq 1 ] && [ "$line" = '```' ]; then
    inside=0
    n=$((n + 1))
    case $block in cmake*) continue ;; esac
    dir=$work/readme
    if [ ! -d "$dir" ]; then
      mkdir -p "$dir"
      ln -s "$build" "$dir/build"
      ln -s "$source/examples" "$dir/examples"
    fi
    run_block "README block $n" "$dir" "$block"
    continue
  fi
  [ "$inside" -eq 1 ] && block+=$line$'\n'
done <"$readme"
[ "$n" -gt 0 ] || fail "the README has no sh block"
# And every command written inline, in the table of what to run for what:
# each `build/...` a command of its own.
grep -o '`build/brevane[^`]*`' "$readme" | tr -d '`' | sort -u >"$work/inline"
[ -s "$work/inline" ] || fail "the README names no command inline"
while IFS= read -r command; do
  run_block "the README's \`$command\`" "$work/readme" "$command"
done <"$work/inline"

# An install of the build, for the manual's examples and the installed
# README's links.
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "the build does not install"

# The manual pages' examples: each .nf block of EXAMPLES, its roff undone,
# run with the installed programs first on the path, after the manual's own
# line that sets doc.
for page in brevane.1 brevane-mesh2.1; do
  text=$(sed -n '/^\.SH EXAMPLES/,/^\.SH /p' "$source/docs/$page" |
    sed -e 's/\\-/-/g' -e 's/\\e/\\/g' -e 's/\\(aq/'"'"'/g' -e 's/\\(dq/"/g')
  doc_line=$(grep -m 1 '^doc=' <<<"$text" || true)
  k=0
  block=
  inside=0
  while IFS= read -r line; do
    case $line in
      .nf) inside=1 block= ;;
      .fi)
        inside=0
        k=$((k + 1))
        dir=$work/${page%.1}
        mkdir -p "$dir"
        run_block "$page example $k" "$dir" "export PATH=\"$prefix/bin:\$PATH\"
$doc_line
$block"
        ;;
      .RS | .RE) ;;
      *) [ "$inside" -eq 1 ] && block+=$line$'\n' ;;
    esac
  done <<<"$text"
  [ "$k" -gt 0 ] || fail "$page has no example"
done

# The README's links: each [text](target) and ![text](target) that is no
# address of a host, a file there is (and a heading, for #anchor) beside
# the README in the source tree and where it is installed.
slug() { tr 'A-Z' 'a-z' <<<"$1" | sed -e 's/[^a-z0-9 -]//g' -e 's/ /-/g'; }
headings=$(grep '^#' "$readme" | sed 's/^#* *//' | while IFS= read -r h; do slug "$h"; done)
grep -o '\]([^)]*)' "$readme" | sed -e 's/^](//' -e 's/)$//' | sort -u | while IFS= read -r target; do
  case $target in
    http:* | https:* | mailto:*) continue ;;
    \#*)
      grep -qx "${target#\#}" <<<"$headings" || echo "FAILED: the README links to #${target#\#}, no heading"
      continue
      ;;
  esac
  path=${target%%#*}
  [ -e "$source/$path" ] || echo "FAILED: the README links to $path, which is not in the source tree"
  [ -e "$prefix/share/doc/brevane/$path" ] || echo "FAILED: the installed README links to $path, which is not installed beside it"
done >"$work/links"
if [ -s "$work/links" ]; then
  cat "$work/links"
  failures=$((failures + $(wc -l <"$work/links")))
fi

[ "$failures" -eq 0 ]

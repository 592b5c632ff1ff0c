#!/bin/sh
# brevane-mesh2 -o FILE: the file appears whole or not at all. A run that
# cannot write it all (a file-size limit, a full disk, a stopping signal,
# SIGKILL at any point) leaves FILE as it was and no new file beside it; a
# run that can gives the bytes standard output would have, flushed to the
# disk before the rename and the directory after it. An existing file
# keeps its mode, a new one gets 0666 under the umask, a symbolic link is
# followed, and what is not a regular file is refused; permissions are the
# shell's ">" for the user (root writes a read-only file, another user is
# refused it, and a directory that takes no new file is named); a signal
# after the commit leaves the status 0. -o /dev/stdout, /dev/stderr,
# /dev/fd/N and /proc/self/fd/N write the descriptor itself, appended where
# it appends, into a pipe where it is one. A binary format is refused on a
# terminal. SHIM, a library preloaded into the program, refuses unnamed
# files, so that the named new file of file systems without them is tried
# too, and sends a signal just after the rename.
# Usage: output_file.sh BREVANE-MESH2 SHIM
set -eu
program=$1
shim=${2:-}
work=$(mktemp -d /tmp/brevane_output_XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
# The new files left behind in a directory: hidden, a name and six
# characters after it.
leftovers() {
  ls -A "$1" | grep -E '^\..+\.[A-Za-z0-9]{6}$' || true
}
# The program with the shim preloaded (the sanitizers' runtimes let another
# library come first), its settings in the environment given.
shimmed() {
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" LD_PRELOAD="$shim" "$@"
}

# Success: the bytes of standard output, for every format.
for format in inc obj stl ply off; do
  "$program" -b icosahedron -f 3 -c -o "$work/dome.$format" --object=dome ||
    fail "-o dome.$format: status $?"
  case $format in inc) choose=pov ;; *) choose=$format ;; esac
  "$program" -b icosahedron -f 3 -c -F "$choose" --object=dome >"$work/standard.$format"
  cmp -s "$work/dome.$format" "$work/standard.$format" || fail "-o dome.$format differs from standard output"
  rm -f "$work/standard.$format"
done
[ -z "$(leftovers "$work")" ] || fail "files left beside the outputs: $(ls -A "$work")"
rm -f "$work"/dome.*

# -o - is standard output.
"$program" -r 2 -o - >"$work/dash.inc"
"$program" -r 2 >"$work/plain.inc"
cmp -s "$work/dash.inc" "$work/plain.inc" || fail "-o - is not standard output"
rm -f "$work/dash.inc" "$work/plain.inc"

# A file-size limit: the write fails with its message, status 1, and the
# old file stays as it was, with nothing beside it.
echo "old bytes" >"$work/scene.inc"
if (ulimit -f 8 && "$program" -r 7 -c -o "$work/scene.inc" 2>"$work/err"); then
  fail "a file-size limit passed as success"
fi
grep -q "^brevane-mesh2: cannot write the scene: File too large$" "$work/err" ||
  fail "file-size limit message: $(cat "$work/err")"
[ "$(cat "$work/scene.inc")" = "old bytes" ] || fail "a file-size limit changed the old file"
[ -z "$(leftovers "$work")" ] || fail "a file-size limit left: $(ls -A "$work")"

# A full disk, on a small file system of its own where one may be mounted
# (a user and mount namespace of this process's own).
if unshare --user --map-root-user --mount true 2>/dev/null; then
  mkdir -p "$work/full"
  status=$(unshare --user --map-root-user --mount sh -c '
    mount -t tmpfs -o size=64k tmpfs "$1" || exit 77
    echo "old bytes" >"$1/model.stl"
    "$2" -r 6 -c -o "$1/model.stl" 2>"$3"
    echo "status $? $(cat "$1/model.stl") $(ls -A "$1" | tr "\n" " ")$(cat "$3")"
  ' sh "$work/full" "$program" "$work/err") || true
  case $status in
    "status 1 old bytes model.stl brevane-mesh2: cannot write the model: No space left on device") ;;
    "") echo "no tmpfs could be mounted: the full disk is not tried" ;;
    *) fail "a full disk: $status" ;;
  esac
else
  echo "no mount namespace: the full disk is not tried"
fi

# A stopping signal halfway: the new file is removed.
echo "old bytes" >"$work/big.inc"
"$program" -r 10 -c -o "$work/big.inc" &
pid=$!
sleep 0.2
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
[ "$(cat "$work/big.inc")" = "old bytes" ] || [ "$(wc -c <"$work/big.inc")" -gt 700000000 ] ||
  fail "SIGTERM left a part of the file"
[ -z "$(leftovers "$work")" ] || fail "SIGTERM left: $(ls -A "$work")"
rm -f "$work/big.inc"

# Modes: an existing file keeps its own; a new one gets 0666 under the umask.
echo old >"$work/kept.obj"
chmod 0604 "$work/kept.obj"
"$program" -r 1 -o "$work/kept.obj"
[ "$(stat -c %a "$work/kept.obj")" = 604 ] || fail "the old mode was not kept: $(stat -c %a "$work/kept.obj")"
(umask 027 && "$program" -r 1 -o "$work/new.obj")
[ "$(stat -c %a "$work/new.obj")" = 640 ] || fail "a new file's mode: $(stat -c %a "$work/new.obj")"

# A symbolic link is followed: the link stays, its file is replaced.
mkdir "$work/real"
echo old >"$work/real/target.off"
ln -s real/target.off "$work/link.off"
"$program" -r 1 -o "$work/link.off"
[ -L "$work/link.off" ] || fail "the link was replaced"
head -n 1 "$work/real/target.off" | grep -q '^OFF$' || fail "the link's file was not written"
[ -z "$(leftovers "$work/real")$(leftovers "$work")" ] || fail "a link left: $(ls -A "$work/real")"

# What is not a regular file is refused, and left alone.
mkdir "$work/directory.inc"
mkfifo "$work/pipe.inc"
for target in directory.inc pipe.inc; do
  if "$program" -r 1 -o "$work/$target" 2>"$work/err"; then fail "-o $target passed"; fi
  grep -q "^brevane-mesh2: cannot write '$work/$target': " "$work/err" ||
    fail "-o $target: $(cat "$work/err")"
done
[ -d "$work/directory.inc" ] && [ -p "$work/pipe.inc" ] || fail "a refused target changed"

# The descriptors named as files are written as they are open: appended,
# into a pipe, each keeping what it held; their names choose no format.
"$program" -r 2 >"$work/plain.inc"
echo header >"$work/log.inc"
"$program" -r 2 -F pov -o /dev/stdout >>"$work/log.inc" || fail "-o /dev/stdout >>: status $?"
{ echo header && cat "$work/plain.inc"; } | cmp -s - "$work/log.inc" ||
  fail "-o /dev/stdout >> lost the file's bytes or wrote others"
[ "$("$program" -r 2 -o /dev/stdout | wc -c)" = "$(wc -c <"$work/plain.inc")" ] ||
  fail "-o /dev/stdout into a pipe: $("$program" -r 2 -o /dev/stdout 2>&1 >/dev/null)"
echo earlier >"$work/err.log"
"$program" -r 2 -F pov -o /dev/stderr 2>>"$work/err.log" || fail "-o /dev/stderr: status $?"
{ echo earlier && cat "$work/plain.inc"; } | cmp -s - "$work/err.log" || fail "-o /dev/stderr lost err.log"
for name in /dev/fd/3 /proc/self/fd/3; do
  echo before >"$work/three.inc"
  "$program" -r 2 -o "$name" 3>>"$work/three.inc" || fail "-o $name: status $?"
  { echo before && cat "$work/plain.inc"; } | cmp -s - "$work/three.inc" || fail "-o $name 3>> lost its bytes"
done
ln -s /dev/stdout "$work/standard.inc"
echo header >"$work/log.inc"
"$program" -r 2 -o "$work/standard.inc" >>"$work/log.inc" || fail "a link to /dev/stdout: status $?"
[ -L "$work/standard.inc" ] || fail "a link to /dev/stdout was replaced"
{ echo header && cat "$work/plain.inc"; } | cmp -s - "$work/log.inc" || fail "a link to /dev/stdout lost the bytes"
if "$program" -r 2 -o /dev/fd/9 2>"$work/err" 9>&-; then fail "-o /dev/fd/9, not open, passed"; fi
grep -q "^brevane-mesh2: cannot write '/dev/fd/9': Bad file descriptor$" "$work/err" ||
  fail "-o /dev/fd/9, not open: $(cat "$work/err")"
[ -z "$(leftovers "$work")" ] || fail "files left by descriptors: $(ls -A "$work")"
rm -f "$work/log.inc" "$work/err.log" "$work/three.inc" "$work/standard.inc"

# Every name the file system takes: 255 bytes.
long=$(printf 'l%.0s' $(seq 251)).inc
"$program" -r 2 -o "$work/$long" || fail "a name of 255 bytes: status $?"
cmp -s "$work/$long" "$work/plain.inc" || fail "a name of 255 bytes: not the text"
[ -z "$(leftovers "$work")" ] || fail "a name of 255 bytes left: $(ls -A "$work")"
rm -f "$work/$long"

# SIGKILL at points through a long run, until its end: FILE old or new,
# never a part, and no name beside it, the kill in its last steps too.
mkdir "$work/kills"
"$program" -b icosahedron -f 200 -c -o "$work/kills/whole.inc"
size=$(wc -c <"$work/kills/whole.inc")
sum=$(cksum <"$work/kills/whole.inc")
rm "$work/kills/whole.inc"
kills=0
for delay in 0.005 0.01 0.02 0.03 0.04 0.05 0.06 0.08 0.1 0.12 0.15 0.2; do
  echo old >"$work/kills/killed.inc"
  "$program" -b icosahedron -f 200 -c -o "$work/kills/killed.inc" &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null && kills=$((kills + 1))
  wait "$pid" 2>/dev/null || true
  if [ "$(cat "$work/kills/killed.inc")" != old ]; then
    [ "$(wc -c <"$work/kills/killed.inc")" = "$size" ] && [ "$(cksum <"$work/kills/killed.inc")" = "$sum" ] ||
      fail "SIGKILL after ${delay}s left a part of the file"
  fi
  [ "$(ls -A "$work/kills")" = killed.inc ] || fail "SIGKILL after ${delay}s left: $(ls -A "$work/kills")"
done
[ "$kills" -gt 0 ] || echo "every run ended before its kill: the kills tried nothing"
rm -rf "$work/kills"

# Flushed to the disk: the new file before it is named and renamed, the
# directory after; neither with --no-sync. Seen by strace where it can
# trace (the leak checker of a sanitizer build cannot run under it).
if command -v strace >/dev/null 2>&1 && strace -o /dev/null true 2>/dev/null; then
  traced() { ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" strace -f "$@"; }
  traced -e trace=fsync,fdatasync,linkat,renameat,renameat2,rename -o "$work/trace" \
    "$program" -r 3 -o "$work/synced.inc"
  calls=$(sed -E 's/^[0-9]+ +//; s/\(.*//' "$work/trace" | grep -v '^+++' | tr '\n' ' ')
  [ "$calls" = "fsync linkat renameat fsync " ] || fail "the commit's calls: $calls"
  traced -e trace=fsync,fdatasync -o "$work/trace" "$program" -r 3 --no-sync -o "$work/synced.inc"
  ! grep -q sync "$work/trace" || fail "--no-sync flushed: $(cat "$work/trace")"
  rm -f "$work/trace" "$work/synced.inc"
else
  echo "no strace: the flushes are not seen"
fi

# Permissions, as the shell's ">" has them: root writes a read-only file
# and keeps its mode, and another user's file its owner.
echo old >"$work/read_only.inc"
chmod 0444 "$work/read_only.inc"
"$program" -r 2 -o "$work/read_only.inc" || fail "root's -o of a read-only file: status $?"
[ "$(stat -c %a "$work/read_only.inc")" = 444 ] && cmp -s "$work/read_only.inc" "$work/plain.inc" ||
  fail "root's read-only file: $(stat -c %a "$work/read_only.inc")"
# Another user (dropped privileges, where this runs as root) is refused a
# read-only file, naming it, and a file in a directory that takes no new
# file, naming the directory: neither can be replaced whole. FILE stays.
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null 2>&1 &&
  setpriv --reuid=65534 --regid=65534 --clear-groups "$program" --version >/dev/null 2>&1; then
  as_other() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
  chmod 0777 "$work"
  echo old >"$work/read_only.inc"
  if as_other "$program" -r 2 -o "$work/read_only.inc" 2>"$work/err"; then fail "another user wrote a read-only file"; fi
  grep -q "^brevane-mesh2: cannot write '$work/read_only.inc': Permission denied$" "$work/err" ||
    fail "another user's read-only file: $(cat "$work/err")"
  [ "$(cat "$work/read_only.inc")" = old ] || fail "a refused read-only file changed"
  mkdir "$work/closed"
  echo old >"$work/closed/w.inc"
  chmod 0666 "$work/closed/w.inc"
  chmod 0555 "$work/closed"
  if as_other "$program" -r 2 -o "$work/closed/w.inc" 2>"$work/err"; then fail "another user wrote in a closed directory"; fi
  grep -q "^brevane-mesh2: cannot write '$work/closed/w.inc': cannot make a file in its directory '$work/closed': Permission denied$" "$work/err" ||
    fail "a closed directory: $(cat "$work/err")"
  [ "$(cat "$work/closed/w.inc")" = old ] || fail "a file in a closed directory changed"
  chmod 0755 "$work/closed"
  as_other "$program" -r 2 -o "$work/theirs.inc" || fail "another user's new file: status $?"
  "$program" -r 2 -o "$work/theirs.inc" || fail "root over another user's file: status $?"
  [ "$(stat -c %u "$work/theirs.inc")" = 65534 ] || fail "root took another user's file: $(stat -c %U "$work/theirs.inc")"
  rm -rf "$work/closed" "$work/theirs.inc"
  chmod 0700 "$work"
else
  echo "not root, or no setpriv: another user's refusals are not tried"
fi
rm -f "$work/read_only.inc" "$work/err"

# What a machine rarely shows, through the shim: a file system without
# unnamed files gets the named new file, and a stopping signal, a failed
# write, or one whose message meets a closed pipe on standard error leaves
# nothing of it; a signal just after the rename leaves the status 0, FILE
# replaced, with and without the unnamed file.
if [ -n "$shim" ] && shimmed true 2>/dev/null; then
  shimmed env BREVANE_SHIM_NO_TMPFILE=1 "$program" -r 2 -o "$work/named.inc" ||
    fail "the named new file: status $?"
  cmp -s "$work/named.inc" "$work/plain.inc" || fail "the named new file: not the text"
  echo "old bytes" >"$work/named.inc"
  # Started as itself, not from the function, so that $! is its own.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" LD_PRELOAD="$shim" \
    BREVANE_SHIM_NO_TMPFILE=1 "$program" -r 10 -c -o "$work/named.inc" &
  pid=$!
  sleep 0.2
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ "$(cat "$work/named.inc")" = "old bytes" ] || [ "$(wc -c <"$work/named.inc")" -gt 700000000 ] ||
    fail "SIGTERM left a part of the named file"
  [ -z "$(leftovers "$work")" ] || fail "SIGTERM left the named file: $(ls -A "$work")"
  # Standard error a pipe that no one reads: the message of the failed
  # write ends the program by SIGPIPE, after the new file is gone.
  mkfifo "$work/fifo"
  exec 4<>"$work/fifo"
  exec 5>"$work/fifo"
  exec 4<&-
  for tmpfile in "" 1; do
    echo "old bytes" >"$work/piped.inc"
    if (ulimit -f 8 && shimmed env ${tmpfile:+BREVANE_SHIM_NO_TMPFILE=1} "$program" -r 7 -c -o "$work/piped.inc" 2>&5); then
      fail "a failed write with stderr a closed pipe passed"
    fi
    [ "$(cat "$work/piped.inc")" = "old bytes" ] || fail "a failed write changed the file"
    [ -z "$(leftovers "$work")" ] || fail "a failed write, stderr a closed pipe, left: $(ls -A "$work")"
  done
  exec 5>&-
  rm -f "$work/fifo" "$work/piped.inc"
  for tmpfile in "" 1; do
    echo old >"$work/signalled.inc"
    status=0
    shimmed env ${tmpfile:+BREVANE_SHIM_NO_TMPFILE=1} BREVANE_SHIM_SIGNAL_AFTER_RENAME=15 \
      "$program" -r 2 -o "$work/signalled.inc" || status=$?
    [ "$status" = 0 ] || fail "a signal after the commit${tmpfile:+ (named)}: status $status"
    cmp -s "$work/signalled.inc" "$work/plain.inc" || fail "a signal after the commit: FILE not replaced"
  done
  [ -z "$(leftovers "$work")" ] || fail "the shim's runs left: $(ls -A "$work")"
  rm -f "$work/named.inc" "$work/signalled.inc"
else
  echo "no shim: the named new file and the signal after the commit are not tried"
fi
rm -f "$work/plain.inc"

# A binary format on a terminal without -o: refused, with nothing written.
if script -qec "$program -F stl -r 1" /dev/null >"$work/terminal" 2>&1; then
  fail "binary STL went to a terminal"
fi
grep -q "binary STL goes to a file, not to a terminal" "$work/terminal" ||
  fail "terminal: $(cat "$work/terminal")"

[ "$failures" -eq 0 ]

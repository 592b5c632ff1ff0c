// Where -o's text goes. A path that names an open descriptor of the
// process (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N, or a link
// to one of them) gets the text on that descriptor, as standard output
// does: appended where it was opened to append, into a pipe as a pipe
// takes it, never a file put over what lies behind it. Any other path is a
// file that appears whole or not at all: the text goes to a new file in
// the same directory, unnamed (O_TMPFILE) so that no kill leaves anything
// behind, and at the commit it is given a short name of fixed length and
// renamed over FILE. Where the file system refuses an unnamed file, the new
// file has that short name from the start, and SIGINT, SIGTERM, SIGHUP and
// the other signals that end a process remove it (signals ignored at the
// start stay ignored). With sync, the new file is flushed to the disk
// before the rename and the directory after it, so that a power cut leaves
// FILE old or new.
#pragma once

#include <climits>

namespace brevane::text {

// Whether path, as written, names standard output or an open descriptor
// ("-", /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N): its text is
// written as standard output's, and its name chooses no format.
bool names_a_descriptor(const char* path);

// Blocks the signals that end a process (but SIGKILL and SIGSTOP, which
// cannot be) for the rest of its life: from just before the commit, so that
// a signal that comes then waits, and the exit status says what happened
// to FILE.
void hold_stopping_signals();

class replacement {
  public:
    replacement() = default;
    replacement(const replacement&) = delete;
    replacement& operator=(const replacement&) = delete;
    // Removes the new file unless it has taken the old one's place.
    ~replacement();

    // What failed, for a message: FILE itself, or its directory, which
    // cannot take a new file.
    enum class cause { file, directory };

    // Opens path for writing, before any text: the descriptor it names, or
    // a new file beside the file a chain of symbolic links leads to. An
    // existing file must be one its user could write with the shell's ">"
    // (so root writes a read-only one), and keeps its mode, and where the
    // process may give it, its owner and group; a new one gets 0666 under
    // the umask. A writable FILE in a directory that takes no new file is
    // refused, naming the directory: it cannot be replaced whole. Returns 0,
    // or the errno of the failure (EISDIR; EINVAL for a path that is not a
    // regular file; ELOOP for links without end; EBADF for a descriptor
    // not open for writing; or what the system says), with failed() naming
    // its cause. The unnamed file is tried first unless named_only (for
    // the tests of the other way).
    int open(const char* path, bool sync, bool named_only = false);

    cause failed() const { return cause_; }
    // The directory that failed, "." for the working one.
    const char* directory() const { return directory_; }

    // Whether the path named a descriptor: written in place, with nothing
    // to commit.
    bool to_descriptor() const { return descriptor_; }

    // A descriptor of the new file (or of the one named) for an output
    // (text/output.h) to write and close; the replacement keeps its own.
    // -1 where none can be had.
    int take_fd();

    // Where a commit failed: writing the new file (its flush or its late
    // close), putting it in FILE's place (its name or the rename), both of
    // which leave FILE as it was, or flushing the directory once FILE is
    // replaced.
    enum class stage { writing, placing, directory };

    // Puts the new file in FILE's place, once its output is closed without
    // a failure: flushes it with sync, gives it its short name, closes it
    // (where a late failure shows), renames it over FILE and flushes the
    // directory with sync. Returns 0, or the errno of the failure with
    // failed_at() its stage. Nothing is left beside FILE either way.
    int commit();
    stage failed_at() const { return stage_; }

    // Removes the new file now, before a message is written: a message to
    // a closed pipe may end the program by SIGPIPE.
    void discard();

  private:
    int open_descriptor(int number);
    int open_new_file(bool named_only);
    int open_named();

    char target_[PATH_MAX] = {};
    char directory_[PATH_MAX] = {};
    const char* base_ = "";    // FILE's last component, in target_
    char temporary_[32] = {};  // the short name, while it exists
    int fd_ = -1;              // the new file, or the descriptor named
    int directory_fd_ = -1;
    bool descriptor_ = false;
    bool sync_ = true;
    bool unnamed_ = false;
    bool done_ = false;  // committed, or nothing to remove
    cause cause_ = cause::file;
    stage stage_ = stage::writing;
};

}  // namespace brevane::text

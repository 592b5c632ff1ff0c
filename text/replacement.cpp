#include "text/replacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace brevane::text {

namespace {

// The signals whose default action ends the process and that come from
// outside it (the faults a program makes itself are left alone), and the
// real-time ones, which end it too. SIGXFSZ is not among them: with -o the
// program ignores it, and a file too large is a failed write.
constexpr int stopping_signals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE,  SIGALRM,
                                    SIGTERM, SIGUSR1, SIGUSR2, SIGXCPU,  SIGVTALRM,
                                    SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};

sigset_t stopping_set() {
    sigset_t set;
    sigemptyset(&set);
    for (int number : stopping_signals) sigaddset(&set, number);
    for (int number = SIGRTMIN; number <= SIGRTMAX; number++) sigaddset(&set, number);
    return set;
}

// The named new file of the run, for the signal handler to remove: a
// program has one output, as it has one writer thread. Set while the
// stopping signals wait, and cleared before the name changes.
struct pending_file {
    int directory;
    char name[32];
    std::atomic<bool> set;
};
pending_file pending = {};

extern "C" void remove_and_die(int number) {
    if (pending.set.load()) unlinkat(pending.directory, pending.name, 0);
    signal(number, SIG_DFL);
    raise(number);
}

void watch(int directory, const char* name) {
    pending.directory = directory;
    std::memcpy(pending.name, name, std::strlen(name) + 1);
    pending.set.store(true);
    struct sigaction action = {};
    action.sa_handler = remove_and_die;
    sigemptyset(&action.sa_mask);
    const sigset_t set = stopping_set();
    for (int number = 1; number < NSIG; number++) {
        if (sigismember(&set, number) != 1) continue;
        // Keep a signal that was ignored when the program started ignored.
        struct sigaction before = {};
        if (sigaction(number, nullptr, &before) != 0) continue;
        if (before.sa_handler != SIG_IGN) sigaction(number, &action, nullptr);
    }
}

void unwatch() {
    pending.set.store(false);
}

// A decimal number of a descriptor, and nothing else; -1 for any other
// text.
int descriptor_number(const char* text) {
    if (*text == '\0') return -1;
    long n = 0;
    for (const char* p = text; *p != '\0'; p++) {
        if (*p < '0' || *p > '9') return -1;
        n = n * 10 + (*p - '0');
        if (n > 1 << 30) return -1;
    }
    return static_cast<int>(n);
}

// The descriptor that the name written as path stands for, or -1.
int descriptor_spelled(const char* path) {
    if (std::strcmp(path, "/dev/stdin") == 0) return 0;
    if (std::strcmp(path, "/dev/stdout") == 0) return 1;
    if (std::strcmp(path, "/dev/stderr") == 0) return 2;
    for (const char* directory : {"/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/"}) {
        const std::size_t n = std::strlen(directory);
        if (std::strncmp(path, directory, n) == 0) return descriptor_number(path + n);
    }
    return -1;
}

// The same, also for any other way of writing the process's own directory
// of descriptors (/proc/PID/fd, /dev//fd, /proc/./self/fd): a number in
// the directory that is /proc/self/fd.
int descriptor_of(const char* path) {
    if (const int n = descriptor_spelled(path); n >= 0) return n;
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr || slash == path) return -1;
    const int n = descriptor_number(slash + 1);
    if (n < 0) return -1;
    char directory[PATH_MAX];
    const auto length = static_cast<std::size_t>(slash - path);
    if (length >= sizeof directory) return -1;
    std::memcpy(directory, path, length);
    directory[length] = '\0';
    struct stat here, own;
    if (stat(directory, &here) != 0 || stat("/proc/self/fd", &own) != 0) return -1;
    return here.st_dev == own.st_dev && here.st_ino == own.st_ino ? n : -1;
}

// The length of the directory part of path, with its slash; 0 for none.
std::size_t directory_length(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? 0 : static_cast<std::size_t>(slash - path) + 1;
}

// A short name of fixed length for the new file, ".brevane-mesh2.XXXXXX",
// its last six characters from the process, the clock and the try, so
// that two runs in one directory, and two tries of one, choose apart.
void new_short_name(char (&name)[32], int attempt) {
    constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t v = static_cast<std::uint64_t>(now.tv_nsec) ^
                      (static_cast<std::uint64_t>(now.tv_sec) << 30) ^
                      (static_cast<std::uint64_t>(getpid()) << 16) ^
                      (static_cast<std::uint64_t>(attempt) * 0x9e3779b97f4a7c15u);
    std::memcpy(name, ".brevane-mesh2.", 15);
    for (int k = 0; k < 6; k++) {
        v = v * 6364136223846793005u + 1442695040888963407u;
        name[15 + k] = letters[(v >> 33) % 62];
    }
    name[21] = '\0';
}

}  // namespace

bool names_a_descriptor(const char* path) {
    return std::strcmp(path, "-") == 0 || descriptor_spelled(path) >= 0;
}

void hold_stopping_signals() {
    const sigset_t set = stopping_set();
    sigprocmask(SIG_BLOCK, &set, nullptr);
}

replacement::~replacement() {
    if (!done_) discard();
    if (directory_fd_ >= 0) ::close(directory_fd_);
}

void replacement::discard() {
    done_ = true;
    if (descriptor_) return;
    if (temporary_[0] != '\0') {
        unwatch();
        unlinkat(directory_fd_, temporary_, 0);
        temporary_[0] = '\0';
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int replacement::open(const char* path, bool sync, bool named_only) {
    sync_ = sync;
    cause_ = cause::file;
    // The file a chain of links leads to, which need not exist yet, unless
    // a name on the way is one of the process's descriptors: a link such as
    // /proc/self/fd/1 leads to the file behind the descriptor, which is
    // not to be replaced.
    if (std::strlen(path) >= sizeof target_) return ENAMETOOLONG;
    std::memcpy(target_, path, std::strlen(path) + 1);
    struct stat st;
    bool exists = false;
    for (int links = 0;; links++) {
        if (const int n = descriptor_of(target_); n >= 0) return open_descriptor(n);
        if (lstat(target_, &st) != 0) {
            if (errno != ENOENT) return errno;
            break;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            break;
        }
        if (links == 40) return ELOOP;
        char link[PATH_MAX];
        const ssize_t n = readlink(target_, link, sizeof link - 1);
        if (n < 0) return errno;
        link[n] = '\0';
        // A relative link is relative to the directory the link is in.
        const std::size_t directory = link[0] == '/' ? 0 : directory_length(target_);
        if (directory + static_cast<std::size_t>(n) >= sizeof target_) return ENAMETOOLONG;
        std::memmove(target_ + directory, link, static_cast<std::size_t>(n) + 1);
    }
    if (exists && S_ISDIR(st.st_mode)) return EISDIR;
    if (exists && !S_ISREG(st.st_mode)) return EINVAL;
    // As the shell's ">" would: an existing file its user may write (root
    // any), on a file system that is not read-only.
    if (exists && faccessat(AT_FDCWD, target_, W_OK, AT_EACCESS) != 0) return errno;

    const std::size_t directory = directory_length(target_);
    base_ = target_ + directory;
    if (directory == 0) {
        std::memcpy(directory_, ".", 2);
    } else {
        // "/x" is in "/"; "d/x" in "d".
        const std::size_t length = directory == 1 ? 1 : directory - 1;
        std::memcpy(directory_, target_, length);
        directory_[length] = '\0';
    }
    directory_fd_ = ::open(directory_, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory_fd_ < 0) {
        cause_ = cause::directory;
        return errno;
    }
    if (const int error = open_new_file(named_only); error != 0) {
        cause_ = cause::directory;
        return error;
    }
    // The mode: the old file's, or what the umask leaves of 0666; the owner
    // and group the old file's, where the process may give them (root may;
    // anyone may give a group of their own), and a set-id bit dropped
    // where its owner or group is not kept.
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
        if (st.st_uid != geteuid() || st.st_gid != getegid()) {
            if (fchown(fd_, st.st_uid, st.st_gid) != 0) {
                mode &= ~static_cast<mode_t>(S_ISUID);
                if (fchown(fd_, static_cast<uid_t>(-1), st.st_gid) != 0) {
                    mode &= ~static_cast<mode_t>(S_ISGID);
                }
            }
        }
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (fchmod(fd_, mode) != 0) {
        const int error = errno;
        discard();
        return error;
    }
    return 0;
}

int replacement::open_descriptor(int number) {
    const int flags = fcntl(number, F_GETFL);
    if (flags < 0) return errno;
    if ((flags & O_ACCMODE) == O_RDONLY) return EBADF;
    descriptor_ = true;
    done_ = true;
    fd_ = number;
    return 0;
}

int replacement::open_new_file(bool named_only) {
#if defined(O_TMPFILE)
    if (!named_only) {
        fd_ = openat(directory_fd_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd_ >= 0) {
            unnamed_ = true;
            return 0;
        }
        // A file system or a kernel without unnamed files: a named one.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL && errno != ENOENT) {
            return errno;
        }
    }
#else
    (void)named_only;
#endif
    return open_named();
}

int replacement::open_named() {
    // The stopping signals wait while the file is made and its name set for
    // the handler, so that none finds it unknown.
    const sigset_t set = stopping_set();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &set, &before);
    int error = 0;
    for (int tries = 0; tries < 100; tries++) {
        new_short_name(temporary_, tries);
        fd_ = openat(directory_fd_, temporary_, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        error = fd_ < 0 ? errno : 0;
        if (error != EEXIST) break;
    }
    if (fd_ >= 0) {
        watch(directory_fd_, temporary_);
    } else {
        temporary_[0] = '\0';
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
    return error;
}

int replacement::take_fd() {
    if (descriptor_ && fd_ == STDOUT_FILENO) return fd_;
    return fcntl(fd_, F_DUPFD_CLOEXEC, 0);
}

int replacement::commit() {
    stage_ = stage::writing;
    if (sync_ && fsync(fd_) != 0) return errno;
    if (unnamed_) {
        // A name for the unnamed file: linkat cannot replace, so a short
        // name that is free, then the rename. Giving a name by descriptor
        // (AT_EMPTY_PATH) takes a privilege; /proc/self/fd/N does not.
        stage_ = stage::placing;
        char by_proc[40];
        std::snprintf(by_proc, sizeof by_proc, "/proc/self/fd/%d", fd_);
        int error = EEXIST;
        for (int tries = 0; tries < 100 && error == EEXIST; tries++) {
            new_short_name(temporary_, tries);
            error = linkat(fd_, "", directory_fd_, temporary_, AT_EMPTY_PATH) == 0 ? 0 : errno;
            if (error != 0 && error != EEXIST) {
                error = linkat(AT_FDCWD, by_proc, directory_fd_, temporary_, AT_SYMLINK_FOLLOW) == 0
                            ? 0
                            : errno;
            }
        }
        if (error != 0) {
            temporary_[0] = '\0';
            return error;
        }
    }
    // The last close, where a file system may report a lost write.
    stage_ = stage::writing;
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) {
        const int error = errno;
        discard();
        return error;
    }
    stage_ = stage::placing;
    if (renameat(directory_fd_, temporary_, directory_fd_, base_) != 0) {
        const int error = errno;
        discard();
        return error;
    }
    unwatch();
    temporary_[0] = '\0';
    done_ = true;
    stage_ = stage::directory;
    if (sync_ && fsync(directory_fd_) != 0) return errno;
    return 0;
}

}  // namespace brevane::text

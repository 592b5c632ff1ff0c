/* A library the -o tests preload into brevane-mesh2 to reach what a
 * machine rarely shows: BREVANE_SHIM_NO_TMPFILE makes every open of an
 * unnamed file (O_TMPFILE) fail as on a file system without them, and
 * BREVANE_SHIM_SIGNAL_AFTER_RENAME=N sends the process signal N just after
 * each rename that succeeds, as a signal arriving right after the commit
 * would. Everything else goes to the C library's own calls. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

/* The C library's own call of that name, in the way POSIX has a function
 * taken from dlsym. */
#define REAL(type, real, name) \
    type real;                 \
    *(void**)(&real) = dlsym(RTLD_NEXT, name)

typedef int (*open_at_call)(int, const char*, int, ...);
typedef int (*open_call)(const char*, int, ...);
typedef int (*rename_at_call)(int, const char*, int, const char*);
typedef int (*rename_call)(const char*, const char*);

static int refused(int flags) {
    return getenv("BREVANE_SHIM_NO_TMPFILE") != NULL && (flags & O_TMPFILE) == O_TMPFILE;
}

static mode_t mode_of(int flags, va_list values) {
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(values, mode_t) : 0;
}

#define OPEN_AT(name)                                           \
    int name(int directory, const char* path, int flags, ...) { \
        va_list values;                                         \
        va_start(values, flags);                                \
        const mode_t mode = mode_of(flags, values);             \
        va_end(values);                                         \
        if (refused(flags)) {                                   \
            errno = EOPNOTSUPP;                                 \
            return -1;                                          \
        }                                                       \
        REAL(open_at_call, real, #name);                        \
        return real(directory, path, flags, mode);              \
    }
OPEN_AT(openat)
OPEN_AT(openat64)

#define OPEN(name)                                  \
    int name(const char* path, int flags, ...) {    \
        va_list values;                             \
        va_start(values, flags);                    \
        const mode_t mode = mode_of(flags, values); \
        va_end(values);                             \
        if (refused(flags)) {                       \
            errno = EOPNOTSUPP;                     \
            return -1;                              \
        }                                           \
        REAL(open_call, real, #name);               \
        return real(path, flags, mode);             \
    }
OPEN(open)
OPEN(open64)

static void signal_after(int status) {
    const char* number = getenv("BREVANE_SHIM_SIGNAL_AFTER_RENAME");
    if (status == 0 && number != NULL) kill(getpid(), atoi(number));
}

int renameat(int from_directory, const char* from, int to_directory, const char* to) {
    REAL(rename_at_call, real, "renameat");
    const int status = real(from_directory, from, to_directory, to);
    signal_after(status);
    return status;
}

int rename(const char* from, const char* to) {
    REAL(rename_call, real, "rename");
    const int status = real(from, to);
    signal_after(status);
    return status;
}

// How far a long run has come, for a person at a terminal: one line on
// standard error, written over in place ("\r") as the text goes out, and
// cleared at the end, so that the terminal is left as it was. It writes
// nothing unless it is told to show, which a run does only where standard
// error is a terminal and the work is expected to take more than about a
// second.
#pragma once

#include <cstdint>

namespace brevane::text {

class progress {
  public:
    // Progress of writing total bytes of the text what ("scene", ...), or
    // with total 0 of a text whose size is not known; shows nothing where
    // show is false.
    progress(const char* what, std::uint64_t total, bool show);
    progress(const progress&) = delete;
    progress& operator=(const progress&) = delete;
    ~progress() { clear(); }

    // Shows what is being done before the text starts ("taking 7.10 GiB of
    // tables"), until the first advance().
    void note(const char* doing);

    // done bytes of the text written: the line shows its share, anew at
    // most five times a second.
    void advance(std::uint64_t done);

    // Clears the line, once the run is over or before a message.
    void clear();

  private:
    void show_line(const char* text);

    const char* what_;
    std::uint64_t total_;
    bool show_;
    bool shown_ = false;
    std::int64_t last_ = 0;  // when the line was last written, in ms
};

// n bytes in binary units for a person: "12.3 MiB", "7.10 GiB", "512 B";
// at most 16 characters with the NUL.
struct byte_text {
    char text[16];
};
byte_text bytes_for_people(std::uint64_t n);

}  // namespace brevane::text

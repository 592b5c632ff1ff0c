// A zip archive (PKWARE's APPNOTE.TXT) written as a stream to a sink, as
// the Open Packaging Conventions of 3MF and other packages take it: every
// entry stored, not compressed, with its CRC-32 (text/crc32.h); no time
// (each entry dated 1980-01-01, the format's first day), so that the same
// content gives the same bytes. An entry whose bytes are all at hand has
// its CRC and sizes in its local header; one written as it comes, through
// a sink of its own, has them in a data descriptor after its bytes, and in
// the central directory, which is what readers go by. ZIP64's fields are
// written only where needed: for an entry that may reach 4 GiB (the caller
// says so before its first byte, since a stream cannot go back), and for a
// central directory past 4 GiB.
//
//   local header, bytes [, data descriptor]   each entry in turn
//   central directory                          a header for each entry
//   [ZIP64 end record and its locator]         where an offset needs them
//   end of central directory
#pragma once

#include <cstddef>
#include <cstdint>

#include "geometry/table.h"
#include "text/crc32.h"
#include "text/sink.h"

namespace brevane::text {

class zip_writer {
  public:
    // The most entries an archive holds.
    static constexpr int most_entries = 8;

    // The offset from which ZIP64's fields are needed: 2^32 - 1, a field of
    // all ones meaning "in ZIP64's extra field". Tests lower it, to write
    // what an archive of many gigabytes has at a few bytes.
    static constexpr std::uint64_t beyond_32 = 0xFFFFFFFF;

    // Takes the block that a streamed entry's bytes pass through, before
    // any text, and writes ZIP64's fields for the offsets from far on.
    // ready() is false when it cannot be had.
    explicit zip_writer(std::uint64_t far = beyond_32);
    zip_writer(const zip_writer&) = delete;
    zip_writer& operator=(const zip_writer&) = delete;

    bool ready() const { return !block_.empty(); }
    // The memory its block holds.
    std::uint64_t table_bytes() const { return block_.bytes(); }

    // Starts the archive on out, which every byte goes to.
    void start(sink& out);

    // Adds an entry named name (its path in the archive, "/" between
    // folders, no leading "/") of the n bytes at data.
    void add(const char* name, const char* data, std::size_t n);

    // Starts an entry named name whose bytes are then written to the sink
    // this returns, until end(); with ZIP64 sizes where large (it may reach
    // 4 GiB). No other entry may be added meanwhile.
    sink& begin(const char* name, bool large);
    void end();

    // Writes the central directory and its end. Nothing may follow.
    void finish();

    // The bytes written to out so far.
    std::uint64_t written() const { return written_; }

  private:
    struct entry {
        const char* name;
        std::uint64_t offset;  // of its local header
        std::uint64_t size;
        std::uint32_t crc;
        bool streamed;
        bool zip64;
    };

    // The sink of a streamed entry: its bytes pass through the block, and
    // are counted and run through the CRC as each block is handed on.
    class entry_sink final : public sink {
      public:
        explicit entry_sink(zip_writer& zip) : sink(hand_on_block), zip_(zip) {}
        void open();
        void flush();

      private:
        static void hand_on_block(sink& s);
        zip_writer& zip_;
    };

    void put(const void* bytes, std::size_t n);
    void put_local_header(const entry& e);

    sink* out_ = nullptr;
    std::uint64_t far_;
    std::uint64_t written_ = 0;
    entry entries_[most_entries] = {};
    int count_ = 0;
    geometry::table<char> block_;
    entry_sink stream_{*this};
    crc32 crc_;
};

}  // namespace brevane::text

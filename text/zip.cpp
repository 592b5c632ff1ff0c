#include "text/zip.h"

#include <cassert>
#include <cstring>

#include "text/binary.h"

namespace brevane::text {

namespace {

// The streamed entry's block: large enough that handing it on costs little,
// small enough to stay in the cache while the CRC runs over it.
constexpr std::size_t block_size = std::size_t{1} << 16;

constexpr std::uint32_t local_signature = 0x04034b50;
constexpr std::uint32_t central_signature = 0x02014b50;
constexpr std::uint32_t descriptor_signature = 0x08074b50;
constexpr std::uint32_t end_signature = 0x06054b50;
constexpr std::uint32_t zip64_end_signature = 0x06064b50;
constexpr std::uint32_t zip64_locator_signature = 0x07064b50;
// Version 2.0 of the format reads stored entries and data descriptors;
// 4.5, ZIP64.
constexpr std::uint16_t plain_version = 20;
constexpr std::uint16_t zip64_version = 45;
constexpr std::uint16_t streamed_flag = 1 << 3;  // sizes and CRC in a data descriptor
// 1980-01-01 00:00 in MS-DOS form: day 1, month 1, year 0.
constexpr std::uint16_t dos_time = 0;
constexpr std::uint16_t dos_date = (1 << 5) | 1;

char* put_u64(char* p, std::uint64_t v) {
    return put_u32(put_u32(p, static_cast<std::uint32_t>(v)), static_cast<std::uint32_t>(v >> 32));
}

}  // namespace

zip_writer::zip_writer(std::uint64_t far) : far_(far), block_(block_size + max_item_text) {}

void zip_writer::start(sink& out) {
    out_ = &out;
    written_ = 0;
    count_ = 0;
}

void zip_writer::put(const void* bytes, std::size_t n) {
    out_->put(static_cast<const char*>(bytes), n);
    written_ += n;
}

void zip_writer::put_local_header(const entry& e) {
    const std::size_t name = std::strlen(e.name);
    char h[30 + 20];
    char* p = put_u32(h, local_signature);
    p = put_u16(p, e.zip64 ? zip64_version : plain_version);
    p = put_u16(p, e.streamed ? streamed_flag : 0);
    p = put_u16(p, 0);  // stored
    p = put_u16(p, dos_time);
    p = put_u16(p, dos_date);
    // A streamed entry's CRC and sizes follow its bytes; ZIP64's sizes are
    // in its extra field, zero here too.
    p = put_u32(p, e.streamed ? 0 : e.crc);
    const std::uint32_t size = e.zip64      ? beyond_32
                               : e.streamed ? 0
                                            : static_cast<std::uint32_t>(e.size);
    p = put_u32(p, size);
    p = put_u32(p, size);
    p = put_u16(p, static_cast<std::uint16_t>(name));
    p = put_u16(p, e.zip64 ? 20 : 0);
    put(h, static_cast<std::size_t>(p - h));
    put(e.name, name);
    if (e.zip64) {
        char x[20];
        char* q = put_u16(put_u16(x, 1), 16);
        q = put_u64(put_u64(q, 0), 0);
        put(x, static_cast<std::size_t>(q - x));
    }
}

void zip_writer::add(const char* name, const char* data, std::size_t n) {
    assert(count_ < most_entries && n < beyond_32);
    entry& e = entries_[count_++];
    e = {name, written_, n, crc32_of(data, n), false, false};
    put_local_header(e);
    put(data, n);
}

sink& zip_writer::begin(const char* name, bool large) {
    assert(count_ < most_entries);
    entry& e = entries_[count_++];
    e = {name, written_, 0, 0, true, large};
    put_local_header(e);
    crc_ = crc32();
    stream_.open();
    return stream_;
}

void zip_writer::entry_sink::open() {
    use_block(zip_.block_.data(), block_size);
    failed_ = false;
}

void zip_writer::entry_sink::hand_on_block(sink& s) {
    auto& self = static_cast<entry_sink&>(s);
    self.flush();
    self.use_block(self.zip_.block_.data(), block_size);
}

void zip_writer::entry_sink::flush() {
    if (block_ == nullptr || used_ == 0) return;
    entry& e = zip_.entries_[zip_.count_ - 1];
    zip_.crc_.add(block_, used_);
    e.size += used_;
    zip_.put(block_, used_);
    used_ = 0;
    failed_ = zip_.out_->failed();
}

void zip_writer::end() {
    stream_.flush();
    entry& e = entries_[count_ - 1];
    e.crc = crc_.value();
    assert(e.zip64 || e.size < beyond_32);
    char d[24];
    char* p = put_u32(put_u32(d, descriptor_signature), e.crc);
    p = e.zip64 ? put_u64(put_u64(p, e.size), e.size)
                : put_u32(put_u32(p, static_cast<std::uint32_t>(e.size)),
                          static_cast<std::uint32_t>(e.size));
    put(d, static_cast<std::size_t>(p - d));
}

void zip_writer::finish() {
    const std::uint64_t directory = written_;
    for (int k = 0; k < count_; k++) {
        const entry& e = entries_[k];
        const std::size_t name = std::strlen(e.name);
        const bool far = e.offset >= far_;
        const std::uint16_t extra = e.zip64 || far ? 4 + (e.zip64 ? 16 : 0) + (far ? 8 : 0) : 0;
        char h[46];
        char* p = put_u32(h, central_signature);
        const std::uint16_t version = e.zip64 || far ? zip64_version : plain_version;
        p = put_u16(p, version);  // made by, on MS-DOS's attributes
        p = put_u16(p, version);
        p = put_u16(p, e.streamed ? streamed_flag : 0);
        p = put_u16(p, 0);
        p = put_u16(p, dos_time);
        p = put_u16(p, dos_date);
        p = put_u32(p, e.crc);
        const std::uint32_t size = e.zip64 ? beyond_32 : static_cast<std::uint32_t>(e.size);
        p = put_u32(p, size);
        p = put_u32(p, size);
        p = put_u16(p, static_cast<std::uint16_t>(name));
        p = put_u16(p, extra);
        p = put_u16(p, 0);  // comment
        p = put_u16(p, 0);  // disk
        p = put_u16(p, 0);  // internal attributes
        p = put_u32(p, 0);  // external attributes
        p = put_u32(p, far ? beyond_32 : static_cast<std::uint32_t>(e.offset));
        put(h, static_cast<std::size_t>(p - h));
        put(e.name, name);
        if (extra != 0) {
            char x[28];
            char* q = put_u16(put_u16(x, 1), static_cast<std::uint16_t>(extra - 4));
            if (e.zip64) q = put_u64(put_u64(q, e.size), e.size);
            if (far) q = put_u64(q, e.offset);
            put(x, static_cast<std::size_t>(q - x));
        }
    }
    const std::uint64_t size = written_ - directory;
    const bool far = directory >= far_;
    if (far) {
        const std::uint64_t record = written_;
        char r[56 + 20];
        char* p = put_u32(r, zip64_end_signature);
        p = put_u64(p, 44);  // the record's size after this field
        p = put_u16(p, zip64_version);
        p = put_u16(p, zip64_version);
        p = put_u32(p, 0);  // this disk
        p = put_u32(p, 0);  // the directory's disk
        p = put_u64(p, static_cast<std::uint64_t>(count_));
        p = put_u64(p, static_cast<std::uint64_t>(count_));
        p = put_u64(p, size);
        p = put_u64(p, directory);
        p = put_u32(p, zip64_locator_signature);
        p = put_u32(p, 0);
        p = put_u64(p, record);
        p = put_u32(p, 1);  // disks
        put(r, static_cast<std::size_t>(p - r));
    }
    char e[22];
    char* p = put_u32(e, end_signature);
    p = put_u16(p, 0);
    p = put_u16(p, 0);
    p = put_u16(p, static_cast<std::uint16_t>(count_));
    p = put_u16(p, static_cast<std::uint16_t>(count_));
    p = put_u32(p, static_cast<std::uint32_t>(size));
    p = put_u32(p, far ? beyond_32 : static_cast<std::uint32_t>(directory));
    p = put_u16(p, 0);  // comment
    put(e, static_cast<std::size_t>(p - e));
}

}  // namespace brevane::text

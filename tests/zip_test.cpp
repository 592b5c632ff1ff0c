// The CRC-32 and the zip archive (text/crc32.h, text/zip.h) against the
// standard check value, a CRC worked out a bit at a time, the tests' own
// reader of zip archives, and Python's zipfile where python3 is installed.
#include "text/zip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/memory_sink.h"
#include "tests/support/package_reader.h"
#include "tests/support/run.h"
#include "text/crc32.h"

namespace brevane::text {
namespace {

// Bytes of no pattern the CRC could fold away: a linear congruence's.
std::string noise(std::size_t n) {
    std::string s(n, '\0');
    std::uint32_t v = 12345;
    for (char& c : s) {
        v = v * 1103515245u + 12345u;
        c = static_cast<char>(v >> 16);
    }
    return s;
}

// The check value of CRC-32/ISO-HDLC, as the catalogues of CRCs give it,
// and every length about the 64 bytes a fold takes and the 16 of a lane,
// in one piece and in three, by each method, against the bitwise CRC.
TEST(Crc32Test, AgreesWithTheCheckValueAndABitwiseCrc) {
    EXPECT_EQ(crc32_of("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc32_of("", 0), 0u);
    const std::string data = noise(70000);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 200; n++) lengths.push_back(n);
    for (std::size_t n : {1023u, 4096u, 65535u, 65536u, 65537u, 70000u}) lengths.push_back(n);
    for (std::size_t n : lengths) {
        const std::string_view bytes(data.data(), n);
        const std::uint32_t expected = test::plain_crc32(bytes);
        for (crc32::method how : {crc32::method::fastest, crc32::method::by_tables}) {
            SCOPED_TRACE(testing::Message()
                         << n << (how == crc32::method::fastest ? " fastest" : " tables"));
            crc32 whole(how);
            whole.add(bytes.data(), n);
            EXPECT_EQ(whole.value(), expected);
            crc32 parts(how);
            parts.add(bytes.data(), n / 3);
            parts.add(bytes.data() + n / 3, n / 2 - n / 3);
            parts.add(bytes.data() + n / 2, n - n / 2);
            EXPECT_EQ(parts.value(), expected);
        }
    }
}

struct archive {
    std::string bytes;
    std::string streamed;
};

// An archive of two entries at hand and one streamed through its sink in
// items of every size up to a few blocks, its ZIP64 fields from far on.
archive write_archive(bool large, std::uint64_t far = zip_writer::beyond_32) {
    test::memory_sink out;
    zip_writer zip(far);
    EXPECT_TRUE(zip.ready());
    zip.start(out);
    zip.add("a.txt", "first\n", 6);
    zip.add("folder/b.xml", "<b/>\n", 5);
    sink& s = zip.begin("folder/streamed.bin", large);
    archive a;
    const std::string data = noise(200000);
    for (std::size_t at = 0, n = 1; at < data.size(); at += n, n = n % 4000 + 7) {
        const std::size_t k = std::min(n, data.size() - at);
        s.put(data.data() + at, k);
        a.streamed.append(data, at, k);
    }
    zip.end();
    zip.finish();
    a.bytes = out.text();
    EXPECT_EQ(zip.written(), a.bytes.size());
    return a;
}

// Every entry stored with its CRC and sizes; the one at hand with them in
// its local header, the streamed one in a data descriptor; ZIP64 only for
// the entry that may be large, and for the offsets past far; no time.
TEST(ZipTest, EntriesReadBackByAnIndependentReader) {
    struct {
        const char* label;
        bool large;
        std::uint64_t far;
    } cases[] = {{"plain", false, zip_writer::beyond_32},
                 {"a large entry", true, zip_writer::beyond_32},
                 {"offsets past 4 GiB", true, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const archive a = write_archive(c.large, c.far);
        const test::zip_read_result r = test::read_zip(a.bytes);
        ASSERT_TRUE(r.ok()) << r.error;
        ASSERT_EQ(r.entries.size(), 3u);
        EXPECT_EQ(r.entries[0].name, "a.txt");
        EXPECT_EQ(r.entries[0].data, "first\n");
        EXPECT_FALSE(r.entries[0].descriptor);
        EXPECT_EQ(r.entries[1].name, "folder/b.xml");
        EXPECT_EQ(r.entries[1].data, "<b/>\n");
        EXPECT_EQ(r.entries[2].name, "folder/streamed.bin");
        EXPECT_EQ(r.entries[2].data, a.streamed);
        EXPECT_TRUE(r.entries[2].descriptor);
        EXPECT_EQ(r.entries[2].zip64, c.large);
        EXPECT_EQ(r.entries[2].version_needed, c.large ? 45 : 20);
        EXPECT_EQ(r.zip64_end, c.far < zip_writer::beyond_32);
        // The first local header: stored, dated 1980-01-01 00:00.
        EXPECT_EQ(a.bytes.substr(0, 4), std::string("PK\3\4", 4));
        EXPECT_EQ(a.bytes.substr(8, 6), std::string("\0\0\0\0\x21\0", 6));
        // The same content, the same bytes.
        EXPECT_EQ(write_archive(c.large, c.far).bytes, a.bytes);
    }
    // A byte changed in an entry is a CRC the reader refuses.
    archive a = write_archive(false);
    a.bytes[1000] ^= 1;  // in the streamed entry's bytes
    EXPECT_FALSE(test::read_zip(a.bytes).ok());
}

// Python's zipfile, a reader of its own, reads and tests each archive.
TEST(ZipTest, PythonsZipfileReadsIt) {
    if (std::system("command -v python3 >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "python3 is not installed";
    }
    char dir[] = "/tmp/brevane_zip_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::vector<std::pair<bool, std::uint64_t>> cases = {
        {false, zip_writer::beyond_32}, {true, zip_writer::beyond_32}, {true, 100}};
    for (const auto& [large, far] : cases) {
        SCOPED_TRACE(testing::Message() << large << " " << far);
        const archive a = write_archive(large, far);
        const std::string path = std::string(dir) + "/a.zip";
        std::ofstream(path, std::ios::binary) << a.bytes;
        const test::run_result r = test::run(
            "/usr/bin/env",
            {"python3", "-c",
             "import sys, zipfile\n"
             "z = zipfile.ZipFile(sys.argv[1])\n"
             "assert z.testzip() is None\n"
             "print(' '.join('%s:%d' % (i.filename, i.file_size) for i in z.infolist()))\n",
             path});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "a.txt:6 folder/b.xml:5 folder/streamed.bin:" +
                             std::to_string(a.streamed.size()) + "\n");
        unlink(path.c_str());
    }
    rmdir(dir);
}

}  // namespace
}  // namespace brevane::text

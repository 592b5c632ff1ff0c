// The block writer of the text layer: text that crosses blocks arrives
// whole and in order, and a close that fails is reported.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "tests/support/capture.h"
#include "text/output.h"

namespace brevane::text {
namespace {

using WriterTest = test::clean_state;

TEST_F(WriterTest, LongTextCrossesBlocksIntact) {
    test::begin_capture();
    std::string expected;
    // Lines of every length from 1 to 97, some 3 MB across several blocks,
    // and one text longer than an item.
    for (int i = 0; i < 60000; i++) {
        std::string line(static_cast<std::size_t>(1 + i % 97), static_cast<char>('a' + i % 26));
        line.back() = '\n';
        put(line.c_str());
        expected += line;
    }
    // A text larger than all the writer's blocks together goes in pieces.
    const std::string long_text((4 << 20) + 17, 'x');
    put(long_text.c_str());
    expected += long_text;
    EXPECT_EQ(test::end_capture(), expected);
}

// A file system may report a failure only when the file is closed; the
// close counts like a write.
TEST_F(WriterTest, FailedCloseIsReported) {
    int fd = dup(1);
    ASSERT_GE(fd, 0);
    close(fd);
    set_output(fd);
    EXPECT_EQ(close_output(), EBADF);
}

}  // namespace
}  // namespace brevane::text

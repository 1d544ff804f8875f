/*
 * Feeds ReadBoundedInput through real pipes, and once a bad descriptor, to check its result and
 * the bytes it leaves.
 */
#include "helper/bounded_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace ndis {
namespace {

// What ReadBoundedInput makes of `sent` through a pipe with a limit of `limit` bytes.
BoundedInput ReadThroughPipe(const std::string& sent, std::size_t limit, std::string& bytes)
{
    int ends[2];
    EXPECT_EQ(pipe(ends), 0);
    // All of the input is written before anything reads, so it must fit the pipe's buffer or this
    // call would block.
    EXPECT_EQ(write(ends[1], sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    // The reader sees the end of input only once the write end is closed.
    close(ends[1]);
    const BoundedInput read = ReadBoundedInput(ends[0], limit, bytes);
    close(ends[0]);
    return read;
}

TEST(BoundedInput, TakesUpToTheLimitAndNothingPastIt)
{
    std::string bytes;
    EXPECT_EQ(ReadThroughPipe("", 4, bytes), BoundedInput::Read);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(ReadThroughPipe("abcd", 4, bytes), BoundedInput::Read);
    EXPECT_EQ(bytes, "abcd");
    EXPECT_EQ(ReadThroughPipe("abcde", 4, bytes), BoundedInput::TooLarge);
    // The earlier "abcd" must be gone too: input over the limit leaves no partial bytes.
    EXPECT_EQ(bytes, "");
}

TEST(BoundedInput, ReadsWhatComesInManyPieces)
{
    const std::string sent(40000, 'x');
    std::string bytes;
    EXPECT_EQ(ReadThroughPipe(sent, sent.size(), bytes), BoundedInput::Read);
    EXPECT_EQ(bytes, sent);
}

TEST(BoundedInput, ReportsAReadError)
{
    std::string bytes;
    EXPECT_EQ(ReadBoundedInput(-1, 4, bytes), BoundedInput::Failed);
}

} // namespace
} // namespace ndis

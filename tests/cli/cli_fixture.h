#pragma once

#include "cli/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace ndis::testing {

// What a command line gave: its exit status and both streams.
struct CommandOutcome
{
    ExitCode code;
    std::string out;
    std::string err;
};

// Runs ndiscfg-cli in-process with `input` on its standard input.
inline CommandOutcome RunWords(const std::vector<std::string>& words, const std::string& input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const ExitCode code = RunCommandLine(words, in, out, err);
    return {code, out.str(), err.str()};
}

// A fresh directory per test for the files the commands read.
class CliTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ndiscfg-cli-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::string WriteFile(const std::string& name, const std::string& bytes)
    {
        const std::string path = (directory / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path directory;
    std::istringstream noInput; // standard input for commands that read none
};

// A stream target that takes `capacity` bytes and then refuses, like a full disk; with
// failSync it takes everything but reports the final flush as failed.
class FailingBuffer : public std::streambuf
{
public:
    explicit FailingBuffer(std::size_t acceptedBytes, bool syncFails = false)
        : capacity(acceptedBytes), failSync(syncFails)
    {
    }

protected:
    std::streamsize xsputn(const char*, std::streamsize count) override
    {
        const auto taken = std::min<std::size_t>(static_cast<std::size_t>(count), capacity);
        capacity -= taken;
        return static_cast<std::streamsize>(taken);
    }
    int_type overflow(int_type character) override
    {
        if (capacity == 0) {
            return traits_type::eof();
        }
        --capacity;
        return traits_type::not_eof(character);
    }
    int sync() override { return failSync ? -1 : 0; }

private:
    std::size_t capacity;
    bool failSync;
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// What tells whether a command left a file alone: the same inode, modified at the same time.
struct FileStamp
{
    ino_t inode;
    timespec modified;
};

inline FileStamp StampOf(const std::string& path)
{
    struct stat status;
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return {status.st_ino, status.st_mtim};
}

inline bool SameStamp(const FileStamp& a, const FileStamp& b)
{
    return a.inode == b.inode && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
}

} // namespace ndis::testing

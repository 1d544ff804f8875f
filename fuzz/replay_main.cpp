// Replays corpus files through the fuzz entry with an ordinary build, so the tests run every
// committed input (under the sanitizers in their build) without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

// Comes from the fuzz entry linked with this main(). A failed check there calls abort(), so the
// inputs after it are not replayed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> InputFiles(const std::filesystem::path& argument)
{
    // A path that does not exist is no directory either; it is returned as it stands and main()
    // reports it as unreadable.
    if (!std::filesystem::is_directory(argument)) {
        return {argument};
    }
    std::vector<std::filesystem::path> files;
    // Subdirectories are not entered, and the order of the files is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(argument)) {
        if (entry.is_regular_file()) {
            files.push_back(entry.path());
        }
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path& file : InputFiles(argv[i])) {
            std::ifstream stream(file, std::ios::binary);
            if (!stream) {
                std::cerr << "cannot read " << file << "\n";
                return 1;
            }
            // The extra parentheses keep this from being parsed as a function declaration.
            const std::string bytes((std::istreambuf_iterator<char>(stream)),
                                    std::istreambuf_iterator<char>());
            // Named before the call, so that after an abort the last name printed is that of the
            // failing input.
            std::cerr << "replaying " << file.filename().string() << "\n";
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
            ++replayed;
        }
    }
    std::cout << replayed << " inputs replayed\n";
    // A run without inputs, as with an empty directory, fails rather than passing unnoticed.
    return replayed > 0 ? 0 : 1;
}

/*
 * Turns a save request into command-line arguments and back, so both ends of the process boundary
 * share one format. HelperArguments and ParseHelperRequest must change together. Parsing is
 * strict: a single malformed part rejects the whole request.
 */
#include "helper/helper_request.h"

#include <charconv>
#include <string_view>

namespace ndis {

namespace {

constexpr std::string_view NoFile = "-";

std::string NodeArgument(std::uint64_t device, std::uint64_t inode)
{
    return std::to_string(device) + ":" + std::to_string(inode);
}

bool ParseNumber(std::string_view text, std::uint64_t& number)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The number must fill the whole text: "12x" stops early, "-1" is no unsigned number, and a
    // value above 64 bits gives an error.
    return !text.empty() && error == std::errc() && stop == end;
}

bool ParseNode(std::string_view text, std::uint64_t& device, std::uint64_t& inode)
{
    // "2049:131" gives device 2049 and inode 131. In "1:2:3" the first colon splits, and "2:3"
    // then fails as a number.
    const std::size_t colon = text.find(':');
    return colon != std::string_view::npos && ParseNumber(text.substr(0, colon), device) &&
           ParseNumber(text.substr(colon + 1), inode);
}

} // namespace

std::vector<std::string> HelperArguments(const std::string& path, const TargetIdentity& noted)
{
    return {path,
            noted.file.present ? NodeArgument(noted.file.device, noted.file.inode)
                               : std::string(NoFile),
            NodeArgument(noted.folder.device, noted.folder.inode)};
}

std::optional<HelperRequest> ParseHelperRequest(const std::vector<std::string>& arguments)
{
    // The program's own name is not among the three; the caller drops it.
    if (arguments.size() != 3 || !arguments[0].starts_with('/')) {
        return std::nullopt;
    }
    HelperRequest request{arguments[0], {}};
    LoadedTarget& expected = request.loaded;
    expected.filePresent = arguments[1] != NoFile;
    if (expected.filePresent && !ParseNode(arguments[1], expected.fileDevice, expected.fileInode)) {
        return std::nullopt;
    }
    if (!ParseNode(arguments[2], expected.folderDevice, expected.folderInode)) {
        return std::nullopt;
    }
    return request;
}

} // namespace ndis

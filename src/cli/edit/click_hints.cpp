/*
 * Turns a failed save check into a command line that the user can paste into a shell.
 * SaveCheckHint chooses the edit and its option, and HintLine puts the file's path between the
 * command and the remaining words. Names in those words are already quoted when the hint is built,
 * so HintLine quotes the path alone.
 */
#include "cli/edit/click_hints.h"

#include "capi/discovery.h"
#include "cli/edit/option_values.h"
#include "config/cp1252.h"
#include "config/local_settings_rules.h"

#include <algorithm>

namespace ndis {
namespace {

std::string NameWord(const std::string& cp1252)
{
    return ShellWord(Cp1252ToUtf8(cp1252));
}

// The count the profile needs, as far as the controllers offer it; where the local settings
// cannot grow, the profile is brought down to them instead.
CommandHint ChannelLimitHint(const ProfileRecord& profile, const Configuration& config)
{
    ControllerInventory inventory;
    DiscoverControllers(inventory);
    const int offered = ChannelBound(inventory, config.system.controllerMask);
    const int local = config.system.numChannel;
    // A profile maximum of 4 with 8 channels offered and 2 set locally hints "local set --channels
    // 4". With 2 offered, needed is 2 and the profile is lowered instead.
    const int needed = std::min<int>(profile.maxConn, offered);
    if (needed > local) {
        return {"local set", "--channels " + std::to_string(needed)};
    }
    // The lower end may not pass the upper: with 2 local channels, a profile of 1 to 4 becomes
    // "1-2" and one of 3 to 4 becomes "2-2".
    const int lowest = std::min<int>(profile.minConn, local);
    const std::string channels = profile.minConn == profile.maxConn
                                     ? std::to_string(local)
                                     : std::to_string(lowest) + "-" + std::to_string(local);
    return {"profile set", NameWord(profile.name) + " --channels " + channels};
}

} // namespace

std::string ShellWord(std::string_view word)
{
    constexpr std::string_view Plain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                       "0123456789%+,-./:=@_";
    if (!word.empty() && word.find_first_not_of(Plain) == std::string_view::npos) {
        return std::string(word);
    }
    std::string quoted = "'";
    for (const char c : word) {
        // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one
        // and opens them again.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

std::string HintLine(const CommandHint& hint, std::string_view path)
{
    return "hint: ndiscfg-cli " + hint.command + " " + ShellWord(path) + " " + hint.words;
}

std::optional<CommandHint> SaveCheckHint(const SaveCheckFailure& failure,
                                         const Configuration& config)
{
    if (failure.check == SaveCheck::ChannelLimitExceeded) {
        return ChannelLimitHint(*failure.profile, config);
    }
    const SaveCheckRow& row = RowOf(failure.check);
    if (row.value.empty()) {
        return std::nullopt;
    }
    const std::string option = OptionName(row.field) + " " + std::string(row.value);
    switch (row.about) {
    case SaveCheckSubject::Partner:
        return CommandHint{"partner set", NameWord(failure.partner->name) + " " + option};
    case SaveCheckSubject::Profile:
        return CommandHint{"profile set", NameWord(failure.profile->name) + " " + option};
    case SaveCheckSubject::Local:
        return CommandHint{"local set", option};
    }
    return std::nullopt;
}

} // namespace ndis

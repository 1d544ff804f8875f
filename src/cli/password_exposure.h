#pragma once

#include "cli/cli_text.h"
#include "config/model.h"

#include <string>

namespace ndis {

// What `check --strict` says, and an edit that saves such a file, of a PPP password in a file
// its group or the world may read. The file's mode is the owner's choice and is kept.
inline constexpr const char* PasswordReadableText =
    CliSourceText("the file holds a PPP password, and others than its owner may read it");

// Whether `config` holds a PPP password and the file at `path` grants its group or the world
// read permission.
bool PasswordReadableByOthers(const Configuration& config, const std::string& path);

} // namespace ndis

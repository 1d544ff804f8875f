#pragma once

#include "config/model.h"
#include "config/save_checks.h"
#include "config/warning_log.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <ostream>
#include <string>

namespace ndis {

struct CheckFlags
{
    bool strict = false;
    bool json = false;
};

// check's output, written as the problems are found, so that the list of a file made to raise
// millions of them is never held: the lines of --strict, or with --json one JSON array whose
// entries are written one by one. Without options it hears nothing from the read, and gives
// the checks' lines after the editor's report.
class CheckReport final : public ReadObserver
{
public:
    CheckReport(std::ostream& output, const std::string& file, CheckFlags checkFlags);

    void Warned(const ReadWarning& warning) override;
    void TakenAs(const ReadAlteration& alteration) override;
    bool WantsUnkeptLines() const override { return flags.strict; }
    void Unkept(const UnkeptLine& line) override;

    // The load's report when the file cannot be opened.
    void CannotOpen(const std::string& report);
    void NoPartner();
    void SaveCheckFailed(const SaveCheckFailure& failure, const Configuration& config);
    void PasswordReadable();
    // Ends the JSON list.
    void Close();

    // Whether a line was listed that a save drops or writes otherwise.
    bool Found() const { return found; }

private:
    void Add(const nlohmann::json& entry);
    // Starts a line of --strict: the path and the line number, when there is one.
    std::ostream& Line(std::size_t number);

    std::ostream& out;
    const std::string& path;
    CheckFlags flags;
    bool first = true;
    bool found = false;
};

} // namespace ndis

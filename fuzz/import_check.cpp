#include "import_check.h"

#include "cli/json_config.h"
#include "config/save_checks.h"
#include "config/writer.h"

namespace ndis {
namespace {

std::string Saved(Configuration& config)
{
    StringSink sink;
    WriteConfiguration(config, sink);
    return sink.Text();
}

} // namespace

bool ImportIsClean(std::string_view bytes, std::string& failure)
{
    Configuration imported;
    Configuration previous;
    EditWarnings warnings;
    if (const std::optional<Refusal> refused = ImportJson(bytes, imported, previous, warnings)) {
        if (refused->text.empty()) {
            failure = "a refusal without a message\n";
            return false;
        }
        return true;
    }
    if (!FailedSaveChecks(imported).empty()) {
        return true; // the command refuses it with the save's message
    }
    Configuration again;
    if (const std::optional<Refusal> refused =
            ImportJson(ExportJson(imported, true), again, previous, warnings)) {
        failure = "the export of an accepted import is refused: " + refused->text + "\n";
        return false;
    }
    if (Saved(again) != Saved(imported)) {
        failure = "the export of an accepted import imports to other bytes\n";
        return false;
    }
    return true;
}

} // namespace ndis

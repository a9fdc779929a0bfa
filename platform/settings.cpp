// The grammar of stored settings values, and saving settings as one batch.
#include "platform/settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

#include "core/engine.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "platform/dialogs.h"
#include "platform/files.h"

namespace zb {

namespace {

// text is word in any letter case; word is in small letters.
} // namespace

// Converts flags and whole numbers to and from their stored text, and saves a group of settings as
// one batch. The readers return no value for text outside the grammar, leaving the default to the
// caller. SaveSettings runs the caller's writes, then asks the store whether saving failed.
std::string storedFlagText(bool on)
{
    return on ? "True" : "False";
}

std::optional<bool> storedFlag(const std::string& text)
{
    if (equalsIgnoringCase(text, "true"))
        return true;
    if (equalsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}

std::string storedNumberText(int64_t n)
{
    return std::to_string(n);
}

std::optional<int64_t> storedNumber(const std::string& text, int64_t lo, int64_t hi)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a minus sign only.
    if (last - first > 1 && *first == '+' && std::isdigit(static_cast<unsigned char>(first[1])))
        ++first;
    int64_t n = 0;
    const auto [end, ec] = std::from_chars(first, last, n);
    // Stopping before the end refuses "1.5" and "12 "; a number too big for 64 bits sets ec.
    if (ec != std::errc() || end != last || first == last || n < lo || n > hi)
        return std::nullopt;
    return n;
}

void SaveSettings(Engine& e, const std::function<void()>& writes)
{
    {
        // The inner scope commits the batch at its end, before saveFailure is asked.
        SettingsBatch whole(e.sv.settings);
        writes();
    }
    const auto failure = e.sv.settings.saveFailure();
    if (!failure || e.saveFailureShown)
        return;
    e.saveFailureShown = true;
    e.sv.dialogs.error("High scores and options cannot be saved: the settings file\n" +
                           ReportQuote(failure->file, kReportPathChars) + "\ncannot be written (" +
                           failure->reason +
                           ").\n\nThe game goes on; what this session changes is kept "
                           "until the program ends.",
                       kProgramTitle);
}

} // namespace zb

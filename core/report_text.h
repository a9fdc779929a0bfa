// Quoting text from a MOD or the settings in a report: cut short, NUL bytes shown.
#pragma once
#include <cstddef>
#include <string>

namespace zb {

// Text from a MOD or the settings as a report shows it: at most maxChars characters, then "…"
// (a long item would keep the report's window busy for minutes), a NUL byte as "\0" and other
// control characters as "\n", "\t", "\r" or "\x1B", so a name never splits a report's line.
std::string ReportQuote(const std::string& text, size_t maxChars);
// An item a report names, so quoted and between double quotes.
std::string ReportQuoted(const std::string& text);

// Text as a page shows it letter for letter: & < > and " as their HTML entities.
std::string HtmlEscaped(const std::string& text);

} // namespace zb

// The play-test's page: the report's numbers as tables and its plots drawn by Qt Charts, as PNG
// pictures beside the page, so that any browser and the help window show it.
#pragma once
#include <string>

#include "shell/playtest/report.h"

namespace zb {

// Writes the page at path and its pictures in "NAME-pictures" beside it. Needs a
// QApplication (charts are graphics widgets). False when a file cannot be written.
bool WritePlaytestPage(const Json& report, const std::string& path);

} // namespace zb

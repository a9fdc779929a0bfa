// The MOD checker: reading a MOD noting every problem, resolving the references, "--check",
// and a MOD that does not load told in a box.
#pragma once
#include <functional>
#include <ostream>
#include <string>

#include "core/problems.h"

namespace zb {

class PictureLoader;
struct Engine;
struct ModEntry;

// Exit statuses of the checker.
inline constexpr int kCheckClean = 0; // no problem, or warnings only
inline constexpr int kCheckErrors = 1;
inline constexpr int kCheckCannotRun = 2;

// Reads catalogue entry currentMod with the MOD's own readers, as "Run MOD" does, noting every
// problem instead of stopping at the first: what stops the load as an error, what the rules
// accept but is almost surely a mistake as a warning. Errors stop only the file they are in.
ProblemLog CheckMod(Engine& e);

// CheckMod of e's current MOD in an engine of its own, on services that show and store nothing:
// e stays as it is.
ProblemLog CheckModApart(const Engine& e);

// LoadMod of catalogue entry currentMod. A MOD that cannot be loaded is told in a box with the
// checker's errors ("file:line: error: ..."; the unzip message for a folder that is not there)
// and the selector shows again: nothing was saved, and another MOD can be run. Returns whether
// it loaded.
bool LoadModOrReport(Engine& e);

// Checks one MOD that is not catalogued (being installed or packed) on an engine of its own,
// so a game in progress is left alone.
ProblemLog CheckModEntry(PictureLoader& pictures, const std::string& programFolder,
                         const ModEntry& mod);

// One problem as "file:line: error: message [item N]", the form editors jump to.
std::string ProblemLine(const Problem& p);
// "1 error", "3 warnings": a count and its word, made plural.
std::string Counted(int n, const char* what);

// Whether mod is a catalogued MOD's name or a MOD folder: "--mod" asks before a window opens.
bool ModIsKnown(PictureLoader& pictures, const std::string& programFolder,
                const std::string& userFolder, const std::string& mod);

// A check of a read MOD that needs more than the engine (a caption measured in the window's
// fonts); it adds its problems to the MOD's log.
using ExtraCheck = std::function<void(Engine&, ProblemLog&)>;

// "zimbrool --check": checks MODs headless, with the user's settings untouched, prints every
// problem once and a one-line summary. mod is a name from the catalogue or a MOD folder; empty
// checks every catalogued MOD. extra, when given, runs on each MOD after its read.
int CheckMods(PictureLoader& pictures, const std::string& programFolder,
              const std::string& userFolder, const std::string& mod, std::ostream& out,
              const ExtraCheck& extra = {});

} // namespace zb

// The checker on what the editor holds, saved or not: the MOD's own readers read the held texts
// through an in-memory source, in an engine of its own.
#pragma once
#include <optional>
#include <string>

#include "core/problems.h"

namespace zb {

class ModDocument;
class PictureLoader;

ProblemLog CheckHeld(PictureLoader& pictures, const std::string& programFolder,
                     const ModDocument& doc);
// The document's file a problem is in; none for a file outside it (an index).
std::optional<size_t> ProblemFile(const ModDocument& doc, const Problem& p);

} // namespace zb

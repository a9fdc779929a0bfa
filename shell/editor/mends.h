// The plain mends of the editor's Issues list: a problem whose cure is not in doubt, offered
// as the bytes of the file with the cure in place.
#pragma once
#include <optional>
#include <string>

#include "core/problems.h"

namespace zb {

class ModDocument;

struct Mend {
    std::string what; // as the button says it: "Make the count 3"
    size_t file = 0;  // the document's file it changes
    std::string bytes;
};

// A count that is not the rows the file holds, made the rows' number; a row of another file
// beyond that file's rows, made its last row; a mask picture that is missing, given its
// base's name where the mask folder holds a picture of that name. None for anything else.
std::optional<Mend> PlainMend(const ModDocument& doc, const Problem& p);

} // namespace zb

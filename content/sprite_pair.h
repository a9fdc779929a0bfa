// Small helpers the table readers share: a row's sprite pair, a row's name in errors, and the
// warning for an unknown special word.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/mod_files.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "core/state.h"
#include "core/surface.h"

namespace zb {

// Appends "base" + name to the base list, then "mask" + name to the mask list, so entry
// row + 1 of both lists holds the row's pictures.
inline void AddSpritePair(Engine& e, const ItemReader& in, const PlacedText& picture,
                          std::vector<Surface>& baseList, std::vector<Surface>& maskList)
{
    const NamedPicture base{picture, "base" + picture.text};
    baseList.push_back(LoadBasePicture(e, in, base));
    maskList.push_back(
        LoadMaskPicture(e, in, {picture, "mask" + picture.text}, base, baseList.back()));
}

// "row 3": how the readers name a table row in their errors.
inline std::string RowName(const char* what, int row)
{
    return std::string(what) + " row " + std::to_string(row);
}

// A special word the engine acts on, matched exactly, letter case included (or "none"): any
// other reads as none, which for a word that is merely misspelt ("Mommy") is almost surely a
// mistake.
struct SpecialWord {
    const char* word;
    Special special;
};
inline Special ReadSpecial(ItemReader& in, std::initializer_list<SpecialWord> known,
                           const std::string& what)
{
    const std::string word = in.text(what);
    for (const SpecialWord& k : known)
        if (word == k.word)
            return k.special;
    if (!word.empty() && word != "none") {
        std::string list;
        for (const SpecialWord& k : known)
            list += std::string(list.empty() ? "" : ", ") + k.word;
        in.warn("\"" + ReportQuote(word, kReportItemChars) +
                "\" is not a special word the engine knows (" + list + " or none): " + what +
                " reads as none");
    }
    return Special::None;
}

} // namespace zb

// What a MOD check collects: problems at their file, line and item, and the references that
// are resolved once every file is read.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zb {

// A problem of a MOD at the place that caused it: a file, its line (0: the file as a whole)
// and the item's number on that line (0: not one item).
struct Problem {
    enum class Kind { Error, Warning };
    Kind kind = Kind::Error;
    std::string file;
    int line = 0;
    int item = 0;
    std::string message;
    // The cell it lands on: the row of its table (-1: none) and the field's guide name ("":
    // not one field).
    int row = -1;
    std::string field = {};
};

// The captions of iface.txt, each shown by one control of the main window.
enum class IFaceCaption { SpellList, Health, Mana, Level, Score, Start, SetHealth, SetMana };

// A value whose problem shows only once every file is read (a row index, an element word, a
// music file) or only in the window (a caption), noted at the item that holds it.
struct Reference {
    enum class To {
        EnemyType,
        EnemyWeapon,
        SpellType,
        EnemyElement,
        SpellElement,
        MusicFile,
        HelpFolder,
        Caption // index: the IFaceCaption
    };
    To to;
    std::string text; // the item; for an index, also its number
    int32_t index = 0;
    std::string what; // "the weapon type of enemy type row 2"
    std::string file;
    int line = 0;
    int item = 0;
};

// The problems of one MOD check. While an engine has one, the readers note what the rules
// accept but is almost surely a mistake, and a picture that cannot be read is noted instead of
// stopping the read; without one (a normal load) warnings are dropped and errors stop it.
struct ProblemLog {
    std::vector<Problem> problems;
    std::vector<Reference> references;

    void add(Problem::Kind kind, std::string file, int line, int item, std::string message)
    {
        problems.push_back({kind, std::move(file), line, item, std::move(message)});
    }
    int count(Problem::Kind kind) const
    {
        int n = 0;
        for (const Problem& p : problems)
            n += p.kind == kind;
        return n;
    }
};

} // namespace zb

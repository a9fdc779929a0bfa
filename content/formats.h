// The description of every MOD data file, scheme file and index: for each, its header and
// separators, its counts and the fields of its rows, each with the guide's name, its meaning,
// its kind, the values the game accepts, the usual ones and a new row's default.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zb {

enum class FieldKind {
    Whole,   // a whole number of `bits` bits
    Number,  // a decimal number
    Text,    // any text
    Folder,  // a folder inside the MOD's folder
    Picture, // a picture file's name (see PictureIn)
    Sound,   // a WAV or OGG file in the sound folder; empty: none
    Music,   // a music file in the music folder; empty: none
    Element, // an element word; empty: none
    Special, // one of the variants' words, or none
    Flag,    // #TRUE# or #FALSE#
    Row,     // a row of another table (rowOf)
};

// Where a picture's name leads: a name in full in the base or the mask folder, or the name P
// of a sprite pair, base + P in the base folder and mask + P in the mask folder.
enum class PictureIn { Base, Mask, Pair };

// A value the game takes but that is almost surely a mistake: when the value is as `when`
// says against `bound`, the game does `effect` (the checker's words).
struct Unusual {
    enum class When { Below, AtMost, Equal, AtLeast, Above };
    When when = When::Below;
    double bound = 0;
    std::string effect;
};

struct FieldFormat;

// A word of a special field and the fields that follow it in its row.
struct SpecialVariant {
    std::string word;
    std::string meaning;
    std::vector<FieldFormat> adds;
};

struct FieldFormat {
    std::string name;    // the guide's name: "fire chance"
    std::string label;   // the label a new file writes before the value: "Fire chance"
    std::string meaning; // one line with the unit, as an author reads it
    FieldKind kind = FieldKind::Text;
    int bits = 32; // Whole and Row: the width
    // What the game accepts; outside it the file cannot be read. Whole and Row: the width's
    // range unless narrowed; Number: any finite number.
    double lo = 0;
    double hi = 0;
    std::string usual;            // the usual range as the checker words it; empty: none
    std::vector<Unusual> unusual; // first match wins
    std::string defaultValue;     // the item a new row gets
    PictureIn pictureIn = PictureIn::Pair;
    std::string rowOf;                    // Row: the file whose rows it names
    std::vector<SpecialVariant> variants; // Special
    // How the checker names the field outside a row ("the wizard's speed"); empty: "the " +
    // name.
    std::string reportName;
};

// One step of a file in reading order.
struct FormatPart {
    enum class Is {
        Field,     // one value
        Separator, // a separator line (blank or a heading without commas)
        Count,     // the number of rows of the Rows part that follows (field.hi: the capacity)
        Rows,      // as many rows as the last Count says
    };
    Is is = Is::Field;
    FieldFormat field;            // Field, Count
    std::vector<FieldFormat> row; // Rows: a row's fields in order
    // Rows: whether each row starts with a separator line.
    bool separatorPerRow = false;
    // Separator: the heading a new file writes; Rows: the heading of a new row, to which its
    // number is added ("Type" writes "--- Type 3 ---"); empty: a blank line.
    std::string heading;
    // Rows: how the checker names a row ("enemy type" for "enemy type row 2"); a row of one
    // value named as its row is named by its number from firstNumber ("game track 1").
    std::string rowName;
    int firstNumber = 0;
    // Rows: what stands between the row's name and its number in a report.
    std::string rowWord = " row ";
};

struct FileFormat {
    std::string file;      // "enemy.txt"; "*.zfs" for the scheme files
    std::string folder;    // "data", "" (the MOD's folder) or "program" (index.txt)
    std::string about;     // one line
    bool header = true;    // free text up to the first blank line comes first
    bool labelled = true;  // every value follows a label item, which the game skips
    bool optional = false; // a MOD may leave it out
    bool inNewMod = true;  // the template of a new MOD writes it
    std::vector<FormatPart> parts;
};

// Every format, in the order a MOD is read (iface.txt first), then the scheme files and index.txt.
const std::vector<FileFormat>& FileFormats();
// The format of a file by its name ("enemy.txt", "Easy.zfs"), ignoring case; null if none.
const FileFormat* FindFormat(std::string_view file);
// The Rows parts of a format in order: table t of a file is its t-th Rows part.
std::vector<const FormatPart*> FormatTables(const FileFormat& format);
// Whether name is the field's guide name or its label, ignoring case.
bool FieldNamed(const FieldFormat& field, std::string_view name);
// A field by its guide's name or its label, ignoring case, outside rows (table -1) or in the
// rows of table t, variants' fields included; null if none.
const FieldFormat* FindField(const FileFormat& format, int table, std::string_view name);
// A kind's word in the guide and the JSON: "whole", "number", "picture", ...
const char* KindName(FieldKind kind);
// Whether a value of the field is unusual; the matching entry or null.
const Unusual* UnusualFor(const FieldFormat& field, double value);
// Whether a row holds one value named as its rows ("game track"): then the row is named, and
// labelled, by its number from the rows' first number ("game track 2", "Game track 2").
bool NumberedRow(const FieldFormat& field, const FormatPart* rows);
// The name a report gives a field: "the health of enemy type row 2", "the wizard's speed".
std::string ReportName(const FieldFormat& field, const FormatPart* rows = nullptr, int row = -1);

} // namespace zb

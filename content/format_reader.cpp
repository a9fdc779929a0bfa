// Reading a file's values in the order of its format.
#include "content/format_reader.h"

#include <stdexcept>

#include "core/limits.h"
#include "core/report_text.h"

namespace zb {

// The reference points into the static table behind FileFormats(), so it and pointers to its
// fields stay valid until the program ends. A name with no format throws here, which spares
// callers a null test.
const FileFormat& FormatOf(const char* file)
{
    const FileFormat* f = FindFormat(file);
    if (!f)
        throw std::logic_error(std::string("no format describes ") + file);
    return *f;
}

FormatReader::FormatReader(ItemReader& in, const char* file) : in_(in), format_(FormatOf(file))
{
    if (format_.header)
        in_.skipHeader();
}

namespace {

[[noreturn]] void outOfStep(const FileFormat& f, const char* what)
{
    // The reader asked for another part than its format has next: a fault of the program.
    throw std::logic_error(f.file + ": the reader reads " + what + " out of the format's order");
}

} // namespace

// A row's queued values are handed out first, then the parts outside rows. part_ stays on a Rows
// part while its rows are read, so the first value asked for after the last row steps over it
// here; a table with no rows takes the same path.
const FieldFormat& FormatReader::next()
{
    if (!queue_.empty()) {
        last_ = queue_.front();
        queue_.erase(queue_.begin());
        lastName_ = ReportName(*last_, rows_, row_);
        return *last_;
    }
    while (part_ < format_.parts.size() && format_.parts[part_].is == FormatPart::Is::Rows)
        ++part_; // rows read (or none)
    if (part_ >= format_.parts.size() || format_.parts[part_].is == FormatPart::Is::Separator)
        outOfStep(format_, "a value");
    last_ = &format_.parts[part_++].field;
    // Named without rows_ and row_, which still hold the last row begun: passing them would add
    // that row's number to a value that stands outside the rows.
    lastName_ = ReportName(*last_);
    return *last_;
}

void FormatReader::separator()
{
    while (part_ < format_.parts.size() && format_.parts[part_].is == FormatPart::Is::Rows)
        ++part_;
    // Values left in the queue mean the row is not finished, so a separator cannot be what the
    // file has next.
    if (!queue_.empty() || part_ >= format_.parts.size() ||
        format_.parts[part_].is != FormatPart::Is::Separator)
        outOfStep(format_, "a separator");
    ++part_;
    in_.separator();
}

CountedRows FormatReader::rows()
{
    const FieldFormat& f = next();
    // The field's hi is the table's capacity, set by count() in formats.cpp, and goes along as the
    // limit for the rows.
    return in_.rows(lastName_, static_cast<int32_t>(f.hi));
}

int32_t FormatReader::count()
{
    const FieldFormat& f = next();
    return in_.count(lastName_, static_cast<int32_t>(f.hi));
}

// part_ is not moved, so the same Rows part serves row after row. The queue is filled afresh with
// pointers into the format, dropping whatever the row before left unread.
void FormatReader::beginRow(int32_t r)
{
    if (part_ >= format_.parts.size() || format_.parts[part_].is != FormatPart::Is::Rows)
        outOfStep(format_, "a row");
    rows_ = &format_.parts[part_];
    row_ = r;
    queue_.clear();
    for (const FieldFormat& f : rows_->row)
        queue_.push_back(&f);
    // A file without labels names its separators after the row they begin.
    if (rows_->separatorPerRow && format_.labelled)
        in_.separator();
    else if (rows_->separatorPerRow)
        in_.item("the separator before " + rows_->rowName + rows_->rowWord +
                 std::to_string(r + rows_->firstNumber));
}

std::string FormatReader::text()
{
    next();
    return format_.labelled ? in_.text(lastName_) : in_.item(lastName_);
}

std::string FormatReader::text(const std::string& name)
{
    // The field is still taken from the format, so that the order holds; its own name is then
    // replaced, and a later refer() uses the replacement.
    next();
    lastName_ = name;
    return in_.text(lastName_);
}

int32_t FormatReader::int32(const std::string& name)
{
    next();
    lastName_ = name;
    return in_.int32(lastName_);
}

PlacedText FormatReader::placedText()
{
    next();
    return in_.placedText(lastName_);
}

int32_t FormatReader::int32(bool judged)
{
    const FieldFormat& f = next();
    const int32_t v = in_.int32(lastName_);
    if (judged)
        judge(f, lastName_, in_.place(), v);
    return v;
}

int16_t FormatReader::int16()
{
    const FieldFormat& f = next();
    const int16_t v = in_.int16(lastName_);
    judge(f, lastName_, in_.place(), v);
    return v;
}

double FormatReader::number()
{
    const FieldFormat& f = next();
    const double v = in_.number(lastName_);
    judge(f, lastName_, in_.place(), v);
    return v;
}

bool FormatReader::flag()
{
    next();
    return in_.flag(lastName_);
}

int32_t FormatReader::wholeItem(int32_t lo, int32_t hi, const std::string& takes)
{
    next();
    return in_.wholeItem(takes.empty() ? lastName_ : lastName_ + " " + takes, lo, hi);
}

bool FormatReader::flagItem()
{
    next();
    return in_.flagItem(lastName_);
}

// Walks the variants and `specials` side by side, so the caller must list at least as many values,
// in the same order. For enemy.txt "deathshoot" is the second variant and gives the second value,
// Special::DeathShoot.
Special FormatReader::special(std::initializer_list<Special> specials)
{
    const FieldFormat& f = next();
    const std::string word = in_.text(lastName_);
    const auto* special = specials.begin();
    for (const SpecialVariant& v : f.variants) {
        if (word == v.word) {
            std::vector<const FieldFormat*> adds;
            for (const FieldFormat& added : v.adds)
                adds.push_back(&added);
            // Put at the front, because the added values stand right after the word in the file,
            // before the rest of the row. After "mommy" the next two values are the child type and
            // the child count.
            queue_.insert(queue_.begin(), adds.begin(), adds.end());
            return *special;
        }
        ++special;
    }
    if (!word.empty() && word != "none") {
        std::string list;
        for (const SpecialVariant& v : f.variants)
            list += (list.empty() ? "" : ", ") + v.word;
        in_.warn("\"" + ReportQuote(word, kReportItemChars) +
                 "\" is not a special word the engine knows (" + list + " or none): " + lastName_ +
                 " reads as none");
    }
    return Special::None;
}

void FormatReader::judge(const FieldFormat& f, const std::string& name, const ItemPlace& at,
                         double value) const
{
    if (const Unusual* u = UnusualFor(f, value))
        in_.unusual(at, name, value, u->effect, f.usual);
}

void FormatReader::refer(Reference::To to, const std::string& text, int32_t index) const
{
    in_.refer(to, text, index, lastName_);
}

} // namespace zb

// Reading a data file item by item: the grammar of items and numbers, labelled values, row
// counts, and noting or throwing a problem at its item.
#include "content/items.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/limits.h"
#include "core/numbers.h"
#include "core/report_text.h"
#include "platform/files.h"
#include "platform/text_decoding.h"

namespace zb {

namespace {

// An empty item has nothing to quote, so only the expectation is told. Otherwise the message runs
// like: read "abc" where the speed was expected.
std::string describe(const std::string& item, const std::string& expected)
{
    if (item.empty())
        return "expected " + expected;
    return "read \"" + ReportQuote(item, kReportItemChars) + "\" where " + expected +
           " was expected";
}

std::string located(const std::string& file, int line, const std::string& message)
{
    std::string s = ReportQuote(file, kReportPathChars);
    if (line > 0)
        s.append(":").append(std::to_string(line));
    return s.append(": ").append(message);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}
bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// A whole decimal number: optional sign, digits with an optional point, optional exponent.
bool parseDecimal(const std::string& s, double& out)
{
    // The syntax is checked by hand because strtod alone would also take "inf", "nan", hexadecimal
    // numbers and the leading part of "12abc". Here "5.", ".5" and "-1e3" pass, while "", ".",
    // "1e" and "12abc" do not. On false, out is left as it was, and the callers rely on that to
    // keep their 0.
    if (s.empty())
        return false;
    size_t i = 0, digits = 0;
    if (s[i] == '+' || s[i] == '-')
        ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        size_t expDigits = 0;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            ++j, ++expDigits;
        if (expDigits == 0)
            return false;
        i = j;
    }
    if (i != s.size())
        return false;
    // A huge exponent such as "1e999" is good syntax but gives infinity, so true does not promise
    // a finite value; callers must check it.
    out = std::strtod(s.c_str(), nullptr);
    return true;
}

} // namespace

// The item and the expectation are copied, not moved, because describe reads them in the same
// argument list, whose order of evaluation is not fixed.
ReadError::ReadError(std::string f, int l, std::string i, std::string e)
    : ReadError(ItemPlace{std::move(f), l, 0}, i, e, describe(i, e))
{
}

// The base class is initialised first, so located still sees the message before it is moved into
// its member. The member holds the bare message, what() the one with file and line.
ReadError::ReadError(const ItemPlace& at, std::string i, std::string e, std::string m)
    : std::runtime_error(located(at.file, at.line, m)), file(at.file), line(at.line),
      itemOnLine(at.item), item(std::move(i)), expected(std::move(e)), message(std::move(m))
{
}

ItemReader::ItemReader(std::string fileName, std::string text, ProblemLog* log)
    : file_(std::move(fileName)), text_(std::move(text)), log_(log)
{
}

ItemReader ItemReader::open(const std::string& path, ProblemLog* log, const TextSource* source)
{
    const auto bytes = ReadText(source, path);
    if (!bytes)
        throw ReadError(path, 0, "",
                        "an existing, readable file (a regular file of at most " +
                            std::to_string(kDataFileBytes >> 20) + " MB)");
    // This is tested on the raw bytes, before decoding, so that the author is told how to save the
    // file instead of getting a puzzling error at some item.
    if (looksUtf16(*bytes))
        throw ReadError({path, 1, 0}, "", "text in UTF-8",
                        "the file is saved as UTF-16 (Unicode): save it as UTF-8");
    ItemReader in(path, decodeText(*bytes), log);
    // The reader must exist before this warning, which goes through its log. The text is usable
    // all the same, so reading goes on.
    if (const int line = otherCodePageLine(*bytes))
        in.warn({path, line, 0}, "this line is not UTF-8 and reads as accented letters in "
                                 "Windows-1252: text saved in another code page? save the file "
                                 "as UTF-8");
    return in;
}

void ItemReader::raise(const ItemPlace& at, const std::string& item, const std::string& expected,
                       std::string message) const
{
    // The checker has noted the shift already; a report that stops the load starts with it.
    if (shiftLine_ && !log_)
        throw ReadError({file_, shiftLine_, 0}, item, expected,
                        shiftWhy_ + "; at line " + std::to_string(at.line) + ": " + message);
    throw ReadError(at, item, expected, std::move(message));
}

void ItemReader::fail(const std::string& item, const std::string& expected) const
{
    raise(place(), item, expected, describe(item, expected));
}

void ItemReader::error(const ItemPlace& at, const std::string& item, const std::string& expected,
                       const std::string& message) const
{
    if (!log_ || shiftLine_)
        raise(at, item, expected, message);
    log_->add(Problem::Kind::Error, at.file, at.line, at.item, message);
}

void ItemReader::warn(const ItemPlace& at, const std::string& message) const
{
    if (log_ && !shiftLine_)
        log_->add(Problem::Kind::Warning, at.file, at.line, at.item, message);
}

void ItemReader::unusual(const ItemPlace& at, const std::string& field, double value,
                         const std::string& effect, const std::string& usual) const
{
    warn(at, field + " is " + formatGeneral(value) + ": " + effect + " (usually " + usual + ")");
}

// The place noted is that of the last item read, so this must be called before the next item is
// read.
void ItemReader::refer(Reference::To to, const std::string& text, int32_t index,
                       const std::string& what) const
{
    if (log_ && !shiftLine_)
        log_->references.push_back({to, text, index, what, file_, itemLine_, itemNo_});
}

void ItemReader::shifted(int line, int itemNo, const std::string& why)
{
    // The first shift is kept as the cause; later ones may merely follow from it.
    if (shiftLine_)
        return;
    // The warning has to come before shiftLine_ is set, since warn is silent from then on.
    warn({file_, line, itemNo}, why);
    shiftLine_ = line;
    shiftWhy_ = why;
}

// Reads and drops the label, checking only that a comma closed it. For "Speed" alone on a line
// followed by "Health, 5", the value of Speed would be read as "Health", so a shift is noted. At
// the end of the file none is noted, because reading the value then fails by itself.
void ItemReader::label(const std::string& field)
{
    const std::string it = item("the label of " + field);
    if (endedLine_ && !atEnd())
        shifted(itemLine_, itemNo_,
                "\"" + ReportQuote(it, kReportItemChars) +
                    "\" stands alone at the end of its line: " + field +
                    " is read from the next line and every later item one place off (a "
                    "missing or an extra comma?)");
}

std::string ItemReader::notANumber(const std::string& it, const std::string& field) const
{
    if (it.empty())
        return "nothing where " + field + " belongs: it reads 0";
    return "\"" + ReportQuote(it, kReportItemChars) + "\" is not a number: " + field + " reads 0";
}

// Takes the next item and moves past the comma or line end that closes it. Every other read goes
// through here, so the line, item number, span and endedLine_ that the other methods use describe
// the item read last, be it a label or a value.
std::string ItemReader::item(const std::string& expected)
{
    // Only blanks are skipped, not line ends, so an empty line gives an empty item. Headers and
    // blank separator lines depend on this.
    while (pos_ < text_.size() && isBlank(text_[pos_]))
        ++pos_;
    itemLine_ = line_;
    itemNo_ = ++itemsOnLine_;
    span_ = {pos_, pos_};
    if (pos_ >= text_.size())
        raise(place(), "", expected, describe("", expected + " (the file ends before it)"));

    endedLine_ = true; // unless a comma closes it
    auto consumeLineEnd = [this] {
        // A CR LF pair is one line end; taken as two, it would add an empty item after every line.
        if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n')
            ++pos_;
        ++pos_;
        ++line_;
        itemsOnLine_ = 0;
    };
    // Skips to and past the comma or line end that closes the item.
    auto consumeDelimiter = [&] {
        while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
            ++pos_;
        if (pos_ >= text_.size())
            return;
        if (text_[pos_] == ',') {
            ++pos_;
            endedLine_ = false;
        } else {
            consumeLineEnd();
        }
    };

    std::string value;
    if (text_[pos_] == '"') {
        // There is no escape for a quote inside quotes. Commas and line ends up to the closing one
        // belong to the item, and whatever follows it before the delimiter is dropped: from "a, b"
        // x, 7 come the items a, b and 7.
        const size_t close = text_.find('"', pos_ + 1);
        const size_t end = close == std::string::npos ? text_.size() : close;
        value = text_.substr(pos_ + 1, end - pos_ - 1);
        const int opened = line_;
        for (char c : value)
            if (c == '\n')
                ++line_;
        if (close == std::string::npos)
            shifted(opened, itemNo_, "a quote opens here and never closes");
        else if (line_ != opened)
            shifted(opened, itemNo_,
                    "a quote opens here and closes only on line " + std::to_string(line_) +
                        ": the lines between are one item");
        // The item now ends on a later line and counts as the first one there, so the next after a
        // comma is number 2. This must precede consumeDelimiter, which sets the count back to 0 at
        // a line end.
        if (line_ != opened)
            itemsOnLine_ = 1;
        pos_ = close == std::string::npos ? text_.size() : close + 1;
        span_.end = pos_;
        consumeDelimiter();
        return value;
    }
    const size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ',' && !isLineEnd(text_[pos_]))
        ++pos_;
    size_t end = pos_;
    while (end > start && isBlank(text_[end - 1]))
        --end;
    value = text_.substr(start, end - start);
    span_.end = end;
    if (pos_ < text_.size()) {
        if (text_[pos_] == ',') {
            ++pos_;
            endedLine_ = false;
        } else {
            consumeLineEnd();
        }
    }
    return value;
}

void ItemReader::separator()
{
    const std::string it = item("a separator line");
    // A separator should be the first item of its line. After "Speed, 3, 5" the label and the
    // value are taken, and 5 arrives here as item 3. The text itself is not checked.
    if (itemNo_ > 1)
        shifted(itemLine_, itemNo_,
                "\"" + ReportQuote(it, kReportItemChars) +
                    "\" is read as the separator line that follows: this line has an item too "
                    "many (a comma in a number or a name?) and every later item is read one "
                    "place off");
}

void ItemReader::skipHeader()
{
    // An empty item between two commas ends the header just as a blank line does. If there is
    // none, item throws at the end of the text, so the loop cannot run on.
    while (!item("a blank line ending the header").empty()) {
    }
}

template <typename T>
T ItemReader::whole(const std::string& field)
{
    const std::string it = item(field);
    constexpr double lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    // Fractions round half to even before the range check: 2.5 reads 2, 3.5 reads 4.
    double v = 0;
    if (parseDecimal(it, v))
        v = roundHalfEven(v);
    else
        warn(notANumber(it, field));
    // The check is made on the double, before the cast, because casting a value outside the type's
    // range is undefined. For 16 bits, 32767.4 rounds to 32767 and passes, while 32767.5 rounds to
    // 32768 and fails.
    if (!std::isfinite(v) || v < lo || v > hi)
        fail(it, field + " (a whole number from " + std::to_string(static_cast<int64_t>(lo)) +
                     " to " + std::to_string(static_cast<int64_t>(hi)) + ")");
    return static_cast<T>(v);
}

// The words must match exactly, capitals included; anything else throws.
bool ItemReader::toFlag(const std::string& it, const std::string& field) const
{
    if (it == "#TRUE#")
        return true;
    if (it == "#FALSE#")
        return false;
    fail(it, field + " as #TRUE# or #FALSE#");
}

std::string ItemReader::text(const std::string& field)
{
    label(field);
    return item(field);
}

PlacedText ItemReader::placedText(const std::string& field)
{
    std::string value = text(field);
    // The label has been read before the value, so this is the place of the value.
    return {std::move(value), place()};
}

int16_t ItemReader::int16(const std::string& field)
{
    label(field);
    return whole<int16_t>(field);
}

int16_t ItemReader::int16Item(const std::string& field)
{
    return whole<int16_t>(field);
}

int32_t ItemReader::int32(const std::string& field)
{
    label(field);
    return whole<int32_t>(field);
}

double ItemReader::number(const std::string& field)
{
    label(field);
    const std::string it = item(field);
    double v = 0;
    // A word or an empty item leaves v at 0 and gives a warning at most; only a number too large
    // for a double stops the reading.
    if (!parseDecimal(it, v))
        warn(notANumber(it, field));
    else if (!std::isfinite(v))
        fail(it, field + " (a number within the range of a double)");
    return v;
}

int32_t ItemReader::wholeItem(const std::string& field, int32_t lo, int32_t hi)
{
    const std::string it = item(field);
    double v = 0;
    // Stricter than whole: nothing is rounded and no word reads as 0. "2.0" and "1e2" pass as 2
    // and 100 if in range, "2.5" fails, and infinity fails against hi.
    if (!parseDecimal(it, v) || v != std::floor(v) || v < lo || v > hi)
        fail(it, field + " (a whole number from " + std::to_string(lo) + " to " +
                     std::to_string(hi) + ")");
    return static_cast<int32_t>(v);
}

bool ItemReader::flag(const std::string& field)
{
    label(field);
    return flagItem(field);
}

bool ItemReader::flagItem(const std::string& field)
{
    const std::string it = item(field);
    return toFlag(it, field);
}

// Only the upper bound is checked, so a negative count is returned as it is; rows turns it into 0.
int32_t ItemReader::count(const std::string& field, int32_t capacity)
{
    const int32_t n = int32(field);
    if (n > capacity)
        fail(std::to_string(n), field + " of at most " + std::to_string(capacity) + " rows");
    return n;
}

CountedRows ItemReader::rows(const std::string& field, int32_t capacity)
{
    const int32_t n = count(field, capacity);
    return {field, std::max(n, 0), place()};
}

// Looks ahead without moving the read position. A comma counts as text, blanks and line ends do
// not. Lines are numbered from 1, which leaves 0 free for the end.
int ItemReader::nextTextLine() const
{
    int line = line_;
    for (size_t i = pos_; i < text_.size(); ++i) {
        if (text_[i] == '\n')
            ++line;
        else if (!isBlank(text_[i]) && !isLineEnd(text_[i]))
            return line;
    }
    return 0;
}

bool ItemReader::rowFollows(const CountedRows& rows, int32_t r)
{
    // Any text left is enough here; a row that breaks off midway fails later, when its missing
    // item is read.
    if (nextTextLine() > 0)
        return true;
    const std::string n = std::to_string(rows.count);
    // The r rows already read are all the file has, so r is the count to suggest: with a count of
    // 5 and the text ending after 3 rows, the message says to make it 3. The error is placed at
    // the count, where the change is made.
    error(rows.at, n, rows.field,
          rows.field + " is " + n + " but the file holds " +
              (r == 0 ? std::string("no rows") : "only " + std::to_string(r)) + ": make it " +
              std::to_string(r) + " or add the missing rows");
    return false;
}

// Call this only after the last row has been read in full, or the rest of that row would be taken
// for surplus text. Blank lines at the end give no warning.
void ItemReader::endRows(const CountedRows& rows)
{
    const int line = nextTextLine();
    if (line > 0)
        warn({file_, line, 0}, "text after the last of the " + std::to_string(rows.count) +
                                   " rows that " + rows.field + " (line " +
                                   std::to_string(rows.at.line) +
                                   ") gives: the game does not read it (raise the number if "
                                   "these are rows)");
}

} // namespace zb

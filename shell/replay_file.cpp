// The .zrp format: the text a replay is written as, and the reader that streams it back a line
// at a time with bounded lines and entries.
#include "shell/replay_file.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "core/limits.h"
#include "core/report_text.h"
#include "platform/files.h"

namespace zb {

namespace {

namespace fs = std::filesystem;

// Turns a Replay into line-based text and back. ReplayText writes header lines of a key and its
// values, then "body", then one line per entry, and last an end line if the game finished.
// ReplayReader takes that apart in the same order: its constructor consumes the header through
// "body", and each next() then hands out one entry, with Line splitting the current line into
// fields. Whole reads, outline scans and playback from a file all go through this one reader, so
// they accept the same input. The writing and reading halves share no table of fields, so a change
// of order in one has to be made in the other.
const char* const kMagic = "ZIMBROOL REPLAY";
// Larger than any screen's field; two surfaces of it take 128 MB.
constexpr int32_t kMaxFieldSide = 4096;
// Frames between two entries: far more than a game lasts, far below an overflow.
constexpr int64_t kMaxFrameStep = 1'000'000'000;

// One character a flag, in order: true, false, true gives "101", and an empty list gives an empty
// string. Line::flags reads it back.
std::string bits(const std::vector<bool>& v)
{
    std::string s;
    for (bool b : v)
        s += b ? '1' : '0';
    return s;
}

// Shortest text that reads back as the same double.
std::string exact(double v)
{
    // 17 significant digits tell any two finite doubles apart. The longest such text is 24
    // characters (sign, point, 17 digits, a three-digit exponent with its sign), so 32 bytes hold
    // it with its terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// Writes an entry from its code letter on; ReplayText puts the frame step before it and the line
// end after it. The fields follow the order in which parseEntry reads them.
void writeEntry(std::ostream& out, const ReplayEntry& en)
{
    if (en.isCheckpoint) {
        const Checkpoint& c = en.checkpoint;
        // 16 digits and the terminator. The zero padding matters, as parseEntry refuses a hash of
        // any other length.
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016" PRIx64, c.hash);
        out << (c.levelEnd ? 'L' : 'c') << ' ' << c.level << ' ' << c.score << ' ' << c.health
            << ' ' << c.mana << ' ' << c.wizardX << ' ' << c.enemies << ' ' << c.enemyShots << ' '
            << c.spells << ' ' << c.coins << ' ' << hash;
        return;
    }
    const InputEvent& ev = en.input;
    // The kind's own value is the letter in the file, so renumbering the enum would change the
    // format.
    out << static_cast<char>(ev.kind);
    switch (ev.kind) {
    case InputEvent::MouseDown:
        out << ' ' << ev.a << ' ' << exact(ev.x) << ' ' << exact(ev.y);
        break;
    case InputEvent::CheatText: out << ' ' << ev.text; break;
    case InputEvent::Pause:
    case InputEvent::Stop: break;
    default: out << ' ' << ev.a;
    }
}

// One line of the file, read field by field: fields are separated by spaces and each is read
// whole ("12x" is not a number).
class Line {
public:
    // Keeps a view of the text, not a copy: a Line over the reader's raw_ must not be used after
    // the next readLine().
    Line(int number, std::string_view text) : number_(number), rest_(text) {}

    template <typename T>
    T number(const char* what)
    {
        // from_chars takes no leading blanks or plus sign, and reports a value too large for T
        // through ec. Comparing end with the field's end is what refuses a number with a tail.
        const std::string_view w = field();
        T v{};
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (w.empty() || ec != std::errc() || end != w.data() + w.size())
            throw ReplayFileError(number_, std::string("expected ") + what);
        return v;
    }
    std::string word(const char* what)
    {
        const std::string_view w = field();
        if (w.empty())
            throw ReplayFileError(number_, std::string("expected ") + what);
        return std::string(w);
    }
    // The rest of the line after one space.
    std::string rest()
    {
        // Only the one separating space goes, so a value keeps its own leading blanks: "mod  Cave"
        // gives " Cave". The line is empty afterwards.
        if (!rest_.empty() && rest_.front() == ' ')
            rest_.remove_prefix(1);
        return std::string(std::exchange(rest_, {}));
    }
    std::vector<bool> flags(const char* what)
    {
        // An empty list is written as nothing after the key.
        std::vector<bool> v;
        for (char c : field()) {
            if (c != '0' && c != '1')
                throw ReplayFileError(number_, std::string("expected ") + what + " as 0s and 1s");
            v.push_back(c == '1');
        }
        return v;
    }
    bool flag(const char* what)
    {
        const int v = number<int>(what);
        if (v != 0 && v != 1)
            throw ReplayFileError(number_, std::string("expected ") + what + " as 0 or 1");
        return v == 1;
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
    // The next field; empty at the end of the line.
    std::string_view field()
    {
        size_t start = 0;
        while (start < rest_.size() && isSpace(rest_[start]))
            ++start;
        size_t end = start;
        while (end < rest_.size() && !isSpace(rest_[end]))
            ++end;
        const std::string_view w = rest_.substr(start, end - start);
        // The blank after the field stays in rest_, which is why rest() still finds a space to
        // drop.
        rest_.remove_prefix(end);
        return w;
    }

    int number_;
    std::string_view rest_;
};

// Reads what follows the entry code; next() has already taken the frame step and the code, and
// passes the absolute frame.
ReplayEntry parseEntry(Line& l, int lineNo, char code, int64_t frame)
{
    ReplayEntry en;
    if (code == 'c' || code == 'L') {
        Checkpoint& c = en.checkpoint;
        en.isCheckpoint = true;
        c.frame = frame;
        c.levelEnd = code == 'L';
        c.level = l.number<int32_t>("the level");
        c.score = l.number<int64_t>("the score");
        c.health = l.number<int32_t>("the health");
        c.mana = l.number<int64_t>("the mana");
        c.wizardX = l.number<int32_t>("the wizard's x");
        c.enemies = l.number<int32_t>("the enemy count");
        c.enemyShots = l.number<int32_t>("the enemy-shot count");
        c.spells = l.number<int32_t>("the spell count");
        c.coins = l.number<int32_t>("the coin count");
        const std::string hash = l.word("the hash");
        char* end = nullptr;
        c.hash = std::strtoull(hash.c_str(), &end, 16);
        // The length check comes with the end check: a digit string cut short would still convert,
        // and a stray letter would stop the conversion before the terminator. 16 hex digits fit 64
        // bits exactly, so nothing overflows.
        if (hash.size() != 16 || *end != '\0')
            throw ReplayFileError(lineNo, "expected the hash as 16 hex digits");
        return en;
    }
    InputEvent& ev = en.input;
    ev.frame = frame;
    // The cast comes before the code is known to be valid; the default case below throws for one
    // that isn't, so such an event never leaves this function.
    ev.kind = static_cast<InputEvent::Kind>(code);
    switch (code) {
    case InputEvent::KeyDown:
    case InputEvent::KeyUp: {
        ev.a = l.number<int32_t>("a key role");
        if (ev.a < static_cast<int32_t>(KeyRole::None) ||
            ev.a > static_cast<int32_t>(KeyRole::AddEnemy))
            throw ReplayFileError(lineNo, "expected a key role from 0 to 7");
        break;
    }
    case InputEvent::MouseDown:
        ev.a = l.number<int32_t>("a mouse button");
        ev.x = l.number<double>("the pointer's x");
        ev.y = l.number<double>("the pointer's y");
        break;
    case InputEvent::MouseMove:
    case InputEvent::MouseUp:
    case InputEvent::SpellPicked:
    case InputEvent::ControlMode: ev.a = l.number<int32_t>("a number"); break;
    case InputEvent::CheatText: ev.text = l.rest(); break;
    case InputEvent::Pause:
    case InputEvent::Stop: break;
    default: throw ReplayFileError(lineNo, std::string("unknown entry \"") + code + "\"");
    }
    return en;
}

} // namespace

// The line number travels apart from the message. It is 0 when the problem is the file as a whole,
// as in openReplayFile.
ReplayFileError::ReplayFileError(int lineNumber, const std::string& what)
    : std::runtime_error(what), line(lineNumber)
{
}

std::string ReplayText(const Replay& r)
{
    std::ostringstream out;
    const ReplayHeader& h = r.header;
    const ReplaySetup& s = h.setup;
    out << kMagic << ' ' << kReplayVersion << '\n'
        << "mod " << h.modName << '\n'
        << "modhash " << h.modHash << '\n';
    // A name that would not read back as written is left out: the MOD is then found by its
    // name alone.
    const std::string& folder = h.modFolder;
    if (!folder.empty() && folder.find('\n') == std::string::npos && folder.back() != '\r')
        out << "modfolder " << folder << '\n';
    out << "recorded " << h.recordedAt << '\n'
        << "field " << h.fieldWidth << ' ' << h.fieldHeight << '\n'
        << "control " << h.controlMode << '\n'
        << "mouse " << h.mouseX << '\n'
        << "seed " << h.seed << '\n'
        << "setup " << s.wumkinLevels << ' ' << s.health << ' ' << s.magic << ' ' << s.diff << ' '
        << s.regen << ' ' << s.regenChecked << ' ' << s.wumkinInc << ' ' << s.diffInc << '\n'
        << "types " << bits(s.typesChecked) << '\n'
        << "cheats " << bits(s.cheats) << '\n'
        << "body\n";
    // Entries hold the step from the entry before, not the frame: frames 10, 10, 25 are written as
    // 10, 0, 15. The body has to be in frame order, since the reader refuses a negative step.
    int64_t last = 0;
    for (const ReplayEntry& en : r.body) {
        out << FrameOf(en) - last << ' ';
        last = FrameOf(en);
        writeEntry(out, en);
        out << '\n';
    }
    // A game that was not played to its end gets no end line, and the reader fills its result only
    // from that line.
    const ReplayResult& res = r.result;
    if (res.ended)
        out << "end " << (res.won ? "won" : "lost") << ' ' << res.frames << ' ' << res.level << ' '
            << res.score << '\n';
    return out.str();
}

// On return the stream stands at the first entry, ready for next(). The stream is held by
// reference and has to outlive the reader.
ReplayReader::ReplayReader(std::istream& in) : in_(in)
{
    ReplayHeader& h = header_;
    ReplaySetup& s = h.setup;
    // An empty stream fails here too, with the same message as a wrong first line.
    if (!readLine() || raw_.rfind(kMagic, 0) != 0)
        throw ReplayFileError(1, std::string("not a replay: the first line is not \"") + kMagic +
                                     " <version>\"");
    {
        Line l(lineNo_, std::string_view(raw_).substr(std::string_view(kMagic).size()));
        if (l.number<int>("the format version") > kReplayVersion)
            throw ReplayFileError(1, "made by a newer version of the program");
    }
    bool inBody = false;
    // Keys may come in any order, and a repeated key replaces the earlier value. An empty line is
    // an error here, as word() finds no key, while next() skips empty lines in the body.
    while (!inBody && readLine()) {
        Line l(lineNo_, raw_);
        const std::string key = l.word("a header line");
        if (key == "body")
            inBody = true;
        else if (key == "mod")
            h.modName = l.rest();
        else if (key == "modfolder")
            h.modFolder = l.rest();
        else if (key == "modhash")
            h.modHash = l.rest(); // empty when unknown, as written
        else if (key == "recorded")
            h.recordedAt = l.rest();
        else if (key == "field") {
            h.fieldWidth = l.number<int32_t>("the field width");
            h.fieldHeight = l.number<int32_t>("the field height");
            // Refusing sizes below 1 also lets the check after the loop take a width of 0 to mean
            // that no field line was read.
            if (h.fieldWidth < 1 || h.fieldHeight < 1 || h.fieldWidth > kMaxFieldSide ||
                h.fieldHeight > kMaxFieldSide)
                throw ReplayFileError(lineNo_, "expected a field size from 1 to " +
                                                   std::to_string(kMaxFieldSide) + " pixels");
        } else if (key == "control")
            h.controlMode = l.flag("the control mode") ? 1 : 0;
        else if (key == "mouse")
            h.mouseX = l.number<int16_t>("the pointer's x");
        else if (key == "seed")
            h.seed = l.number<uint64_t>("the seed");
        else if (key == "setup") {
            s.wumkinLevels = l.number<int32_t>("the enemy count");
            s.health = l.number<int32_t>("the health");
            s.magic = l.number<int32_t>("the mana");
            s.diff = l.number<int32_t>("the difficulty");
            s.regen = l.number<int32_t>("the regeneration");
            s.regenChecked = l.flag("the regeneration box");
            s.wumkinInc = l.flag("the enemy increment box");
            s.diffInc = l.flag("the difficulty increment box");
        } else if (key == "types")
            s.typesChecked = l.flags("the checked enemy types");
        else if (key == "cheats")
            s.cheats = l.flags("the cheat flags");
        // Other keys are for people, or from a later version that still plays the same.
    }
    // The text ended inside the header.
    if (!inBody)
        throw ReplayFileError(lineNo_, "expected a \"body\" line after the header");
    if (h.modName.empty() || h.fieldWidth == 0)
        throw ReplayFileError(lineNo_, "the header lacks the MOD's name or the field size");
}

// Puts the next line into raw_ without its line end. False means that no byte was left; an empty
// line gives true, and so does a last line without a newline.
bool ReplayReader::readLine()
{
    // Read through the stream's buffer: a byte at a time, and never more than a line's bound.
    std::streambuf& in = *in_.rdbuf();
    int c = in.sgetc();
    if (c == std::char_traits<char>::eof())
        return false;
    ++lineNo_;
    raw_.clear();
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = in.snextc()) {
        // Tested before the byte is added: a line of exactly the bound passes, one byte more
        // throws. Carriage returns count, as they are removed only afterwards.
        if (raw_.size() == kReplayLineBytes)
            throw ReplayFileError(lineNo_, "a line longer than " +
                                               std::to_string(kReplayLineBytes) + " bytes");
        raw_ += static_cast<char>(c);
    }
    if (c == '\n')
        in.sbumpc();
    // Lets files with CRLF line ends read the same as those with plain newlines.
    while (!raw_.empty() && raw_.back() == '\r')
        raw_.pop_back();
    return true;
}

// Gives the entries in file order with absolute frames, and nothing once the end line or the end
// of the text is reached. Calls after that keep giving nothing, through ended_.
std::optional<ReplayEntry> ReplayReader::next()
{
    while (!ended_ && readLine()) {
        if (raw_.empty())
            continue;
        Line l(lineNo_, raw_);
        if (raw_.rfind("end ", 0) == 0) {
            l.word("end");
            const std::string how = l.word("won or lost");
            if (how != "won" && how != "lost")
                throw ReplayFileError(lineNo_, "expected won or lost");
            // Values in braces are evaluated left to right, so the three reads take the fields in
            // file order; ordinary call arguments would not promise that.
            result_ = ReplayResult{true, how == "won", l.number<int64_t>("the frame count"),
                                   l.number<int32_t>("the level"), l.number<int64_t>("the score")};
            // Reads to the end of the text, allowing empty lines only. This overwrites raw_, so l
            // is not used any more.
            while (readLine())
                if (!raw_.empty())
                    throw ReplayFileError(lineNo_, "expected nothing after the end line");
            break;
        }
        const int64_t delta = l.number<int64_t>("the frames since the entry before");
        if (delta < 0 || delta > kMaxFrameStep)
            throw ReplayFileError(lineNo_, "expected a frame count of 0 or more, at most " +
                                               std::to_string(kMaxFrameStep));
        // A step of 0 stays in the same frame, any other starts the count again: steps 5, 0, 0, 2
        // count 1, 2, 3, 1.
        entriesThisFrame_ = delta == 0 ? entriesThisFrame_ + 1 : 1;
        if (entriesThisFrame_ > kReplayEntriesPerFrame)
            throw ReplayFileError(lineNo_, "more than " + std::to_string(kReplayEntriesPerFrame) +
                                               " entries in one frame");
        frame_ += delta;
        const std::string code = l.word("an entry code");
        if (code.size() != 1)
            throw ReplayFileError(lineNo_,
                                  "unknown entry \"" + ReportQuote(code, kReportItemChars) + "\"");
        return parseEntry(l, lineNo_, code[0], frame_);
    }
    ended_ = true;
    return std::nullopt;
}

// The result is fetched after the loop because the reader knows it only once next() has passed the
// end line.
Replay ParseReplay(const std::string& text)
{
    std::istringstream in(text);
    ReplayReader reader(in);
    Replay r;
    r.header = reader.header();
    while (std::optional<ReplayEntry> en = reader.next())
        r.body.push_back(std::move(*en));
    r.result = reader.result();
    return r;
}

namespace {

// The file opened for reading, if it is a regular one within the replays' bound.
std::unique_ptr<std::ifstream> openReplayFile(const std::string& path)
{
    if (!isReadableFile(path, kReplayFileBytes))
        throw ReplayFileError(0, "cannot be read (missing, not a file, or too large)");
    // Binary, so the bytes arrive as they are in the file; readLine() deals with carriage returns
    // itself.
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in)
        throw ReplayFileError(0, "cannot be read (missing, not a file, or too large)");
    return in;
}

} // namespace

Replay ReadReplayFile(const std::string& path)
{
    const std::unique_ptr<std::ifstream> in = openReplayFile(path);
    std::ostringstream bytes;
    bytes << in->rdbuf();
    return ParseReplay(bytes.str());
}

// Runs through every entry, so a malformed line anywhere throws, but keeps none of them in memory.
ReplayOutline ScanReplayFile(const std::string& path)
{
    const std::unique_ptr<std::ifstream> in = openReplayFile(path);
    ReplayReader reader(*in);
    ReplayOutline outline{reader.header(), {}, 0};
    while (const std::optional<ReplayEntry> en = reader.next())
        outline.lastFrame = FrameOf(*en);
    outline.result = reader.result();
    // The end line's frame count replaces the last entry's frame: entries up to frame 25 and an
    // end at 40 give 40. With no entries and no end line it stays 0.
    if (outline.result.ended)
        outline.lastFrame = outline.result.frames;
    return outline;
}

// reader_ is built on *in_, so in_ must be declared before reader_ in the class: members are
// initialised in order of declaration, not in the order written here.
ReplayFileBody::ReplayFileBody(const std::string& path) : in_(openReplayFile(path)), reader_(*in_)
{
}

std::optional<ReplayEntry> ReplayFileBody::next()
{
    try {
        return reader_.next();
    } catch (const ReplayFileError&) {
        return std::nullopt; // changed since it was scanned: the game then goes another way
    }
}

bool WriteReplayFile(const std::string& path, const Replay& r)
{
    std::error_code ec;
    // An error here is not reported by itself; if the folder is missing, the write that follows
    // decides the result.
    fs::create_directories(fs::path(path).parent_path(), ec);
    return writeFileAtomically(path, ReplayText(r));
}

} // namespace zb

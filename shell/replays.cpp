// Replay files (.zrp): writing and reading them, the MOD fingerprint, the last game's and the
// high scores' replays, saving one, and "--verify-replay".
#include "shell/replays.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "content/items.h"
#include "content/mod_files.h"
#include "core/engine.h"
#include "core/fnv1a.h"
#include "core/limits.h"
#include "core/report_text.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/random.h"
#include "play/replay.h"
#include "play/scores.h"
#include "shell/catalogue.h"
#include "shell/load_mod.h"

namespace zb {

namespace {

namespace fs = std::filesystem;

const char* const kMagic = "ZIMBROOL REPLAY";
// Larger than any screen's field; two surfaces of it take 128 MB.
constexpr int32_t kMaxFieldSide = 4096;
// Frames between two entries: far more than a game lasts, far below an overflow.
constexpr int64_t kMaxFrameStep = 1'000'000'000;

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
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

void writeEntry(std::ostream& out, const ReplayEntry& en)
{
    if (en.isCheckpoint) {
        const Checkpoint& c = en.checkpoint;
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016" PRIx64, c.hash);
        out << (c.levelEnd ? 'L' : 'c') << ' ' << c.level << ' ' << c.score << ' ' << c.health
            << ' ' << c.mana << ' ' << c.wizardX << ' ' << c.enemies << ' ' << c.enemyShots << ' '
            << c.spells << ' ' << c.coins << ' ' << hash;
        return;
    }
    const InputEvent& ev = en.input;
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
    Line(int number, std::string_view text) : number_(number), rest_(text) {}

    template <typename T>
    T number(const char* what)
    {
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
        rest_.remove_prefix(end);
        return w;
    }

    int number_;
    std::string_view rest_;
};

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
        if (hash.size() != 16 || *end != '\0')
            throw ReplayFileError(lineNo, "expected the hash as 16 hex digits");
        return en;
    }
    InputEvent& ev = en.input;
    ev.frame = frame;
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
        << "modhash " << h.modHash << '\n'
        << "recorded " << h.recordedAt << '\n'
        << "field " << h.fieldWidth << ' ' << h.fieldHeight << '\n'
        << "control " << h.controlMode << '\n'
        << "mouse " << h.mouseX << '\n'
        << "seed " << h.seed << '\n'
        << "setup " << s.wumkinLevels << ' ' << s.health << ' ' << s.magic << ' ' << s.diff << ' '
        << s.regen << ' ' << s.regenChecked << ' ' << s.wumkinInc << ' ' << s.diffInc << '\n'
        << "types " << bits(s.typesChecked) << '\n'
        << "cheats " << bits(s.cheats) << '\n'
        << "body\n";
    int64_t last = 0;
    for (const ReplayEntry& en : r.body) {
        out << FrameOf(en) - last << ' ';
        last = FrameOf(en);
        writeEntry(out, en);
        out << '\n';
    }
    const ReplayResult& res = r.result;
    if (res.ended)
        out << "end " << (res.won ? "won" : "lost") << ' ' << res.frames << ' ' << res.level << ' '
            << res.score << '\n';
    return out.str();
}

ReplayReader::ReplayReader(std::istream& in) : in_(in)
{
    ReplayHeader& h = header_;
    ReplaySetup& s = h.setup;
    if (!readLine() || raw_.rfind(kMagic, 0) != 0)
        throw ReplayFileError(1, std::string("not a replay: the first line is not \"") + kMagic +
                                     " <version>\"");
    {
        Line l(lineNo_, std::string_view(raw_).substr(std::string_view(kMagic).size()));
        if (l.number<int>("the format version") > kReplayVersion)
            throw ReplayFileError(1, "made by a newer version of the program");
    }
    bool inBody = false;
    while (!inBody && readLine()) {
        Line l(lineNo_, raw_);
        const std::string key = l.word("a header line");
        if (key == "body")
            inBody = true;
        else if (key == "mod")
            h.modName = l.rest();
        else if (key == "modhash")
            h.modHash = l.rest(); // empty when unknown, as written
        else if (key == "recorded")
            h.recordedAt = l.rest();
        else if (key == "field") {
            h.fieldWidth = l.number<int32_t>("the field width");
            h.fieldHeight = l.number<int32_t>("the field height");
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
    if (!inBody)
        throw ReplayFileError(lineNo_, "expected a \"body\" line after the header");
    if (h.modName.empty() || h.fieldWidth == 0)
        throw ReplayFileError(lineNo_, "the header lacks the MOD's name or the field size");
}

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
        if (raw_.size() == kReplayLineBytes)
            throw ReplayFileError(lineNo_, "a line longer than " +
                                               std::to_string(kReplayLineBytes) + " bytes");
        raw_ += static_cast<char>(c);
    }
    if (c == '\n')
        in.sbumpc();
    while (!raw_.empty() && raw_.back() == '\r')
        raw_.pop_back();
    return true;
}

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
            result_ = ReplayResult{true, how == "won", l.number<int64_t>("the frame count"),
                                   l.number<int32_t>("the level"), l.number<int64_t>("the score")};
            while (readLine())
                if (!raw_.empty())
                    throw ReplayFileError(lineNo_, "expected nothing after the end line");
            break;
        }
        const int64_t delta = l.number<int64_t>("the frames since the entry before");
        if (delta < 0 || delta > kMaxFrameStep)
            throw ReplayFileError(lineNo_, "expected a frame count of 0 or more, at most " +
                                               std::to_string(kMaxFrameStep));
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

ReplayOutline ScanReplayFile(const std::string& path)
{
    const std::unique_ptr<std::ifstream> in = openReplayFile(path);
    ReplayReader reader(*in);
    ReplayOutline outline{reader.header(), {}, 0};
    while (const std::optional<ReplayEntry> en = reader.next())
        outline.lastFrame = FrameOf(*en);
    outline.result = reader.result();
    if (outline.result.ended)
        outline.lastFrame = outline.result.frames;
    return outline;
}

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
    fs::create_directories(fs::path(path).parent_path(), ec);
    return writeFileAtomically(path, ReplayText(r));
}

std::string ModFingerprint(const Engine& e)
{
    // By their names from the MOD's folder in lower case, whatever the case they are written in.
    const fs::path mod = resolvePath(e.game.modPath);
    // The named files of the data, picture and music folders: sounds elsewhere change no game.
    std::vector<fs::path> folders;
    for (const std::string* folder :
         {&e.iface.dataFolder, &e.iface.baseFolder, &e.iface.maskFolder, &e.iface.musicFolder})
        if (!folder->empty())
            folders.emplace_back(resolvePath(e.game.modPath + *folder));
    auto counted = [&](const std::string& path) {
        return std::any_of(folders.begin(), folders.end(), [&](const fs::path& folder) {
            const fs::path inside = fs::path(path).lexically_relative(folder);
            return !inside.empty() && *inside.begin() != "..";
        });
    };
    const std::string iface = resolvePath(e.game.modPath + "iface.txt");
    std::vector<std::pair<std::string, ModFile>> files;
    for (ModFile& file : NamedModFiles(e)) {
        if (file.path != iface && !counted(file.path))
            continue;
        std::string name = fs::path(file.path).lexically_relative(mod).generic_string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        files.emplace_back(std::move(name), std::move(file));
    }
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    Fnv1a h;
    std::vector<char> buffer(1 << 16);
    for (const auto& [name, file] : files) {
        if (!isReadableFile(file.path, std::numeric_limits<uintmax_t>::max()))
            continue; // missing, or no file at all
        h.addBytes(name.c_str(), name.size() + 1);
        // Beyond its bound no reader reads it: that it is there is all that counts.
        if (!isReadableFile(file.path, file.maxBytes)) {
            h.addBytes("", 1);
            continue;
        }
        std::ifstream in(file.path, std::ios::binary);
        for (uintmax_t left = file.maxBytes;
             left > 0 && (in.read(buffer.data(), static_cast<std::streamsize>(
                                                     std::min<uintmax_t>(buffer.size(), left))) ||
                          in.gcount() > 0);
             left -= static_cast<uintmax_t>(in.gcount()))
            h.addBytes(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, h.value());
    return text;
}

std::string ReplayModMismatch(const Engine& e, const ReplayHeader& h)
{
    if (h.modName != e.game.modName)
        return "The replay was recorded with the MOD \"" +
               ReportQuote(h.modName, kReportItemChars) + "\", not \"" + e.game.modName + "\".";
    if (h.modHash != ModFingerprint(e))
        return "The replay was recorded with another version of the MOD \"" +
               ReportQuote(h.modName, kReportItemChars) +
               "\": its data, picture or music files have changed since.";
    return {};
}

std::string LastReplayPath(const Engine& e)
{
    const std::string folder = ReplayFolder(e);
    return folder.empty() ? folder : folder + "/last.zrp";
}

void KeepFinishedReplay(Engine& e)
{
    Recording& r = e.recording;
    if (!r.finished)
        return;
    r.finished = false;
    if (r.playback)
        return; // a replay watched again is not the player's last game
    if (const std::string path = LastReplayPath(e); !path.empty())
        WriteReplayFile(path, r.replay); // a replay that cannot be kept costs the player nothing
    const std::string ranked = std::exchange(r.rankedFile, {});
    for (int i = 0; i < kStoredScores && !ranked.empty(); ++i)
        if (e.highScores[i].replay == ranked && !WriteReplayFile(ScoreReplayPath(e, i), r.replay)) {
            // Not kept: the row links nothing rather than a file that is not there.
            e.highScores[i].replay.clear();
            SaveScores(e);
        }
}

namespace {

// Asks where the replay goes and writes it there, with the replay's extension.
void saveReplay(Engine& e, const Replay& replay)
{
    const std::optional<std::string> path = e.sv.dialogs.saveFile(kReplayFilter, ReplayFolder(e));
    if (!path)
        return;
    std::string file = *path;
    if (fs::path(file).extension() != std::string(".") + kReplayExtension)
        file += std::string(".") + kReplayExtension;
    if (!WriteReplayFile(file, replay))
        e.sv.dialogs.message("The replay cannot be written to " + file + ": " +
                                 writeFailureReason(file),
                             kProgramTitle);
}

} // namespace

void SaveReplayAs(Engine& e)
{
    const Recording& r = e.recording;
    // A watched replay's own recording is let go as it plays: that file is the player's already.
    if (r.playback || (r.replay.body.empty() && !r.replay.result.ended))
        return;
    saveReplay(e, r.replay);
}

void SaveScoreReplay(Engine& e, int row)
{
    const std::string path = ScoreReplayPath(e, row);
    if (path.empty())
        return;
    Replay replay;
    try {
        replay = ReadReplayFile(path);
    } catch (const ReplayFileError& err) {
        e.sv.dialogs.message("The replay of rank " + std::to_string(row + 1) + " (" + path +
                                 ") cannot be read: " + err.what() + ".",
                             kProgramTitle);
        return;
    }
    saveReplay(e, replay);
}

int VerifyReplay(PictureLoader& pictures, const std::string& programFolder,
                 const std::string& userFolder, const std::string& path, std::ostream& out)
{
    auto refuse = [&](const ReplayFileError& err) {
        out << path;
        if (err.line > 0)
            out << ':' << err.line;
        out << ": error: " << err.what() << '\n';
        return kReplayCannotRun;
    };
    ReplayOutline replay;
    try {
        replay = ScanReplayFile(path);
    } catch (const ReplayFileError& err) {
        return refuse(err);
    }
    MemorySettings settings;
    Headless quiet;
    MersenneRandom random;
    auto e = makeEngine(Services{settings, pictures, quiet, quiet, random, quiet, quiet,
                                 programFolder, userFolder});
    try {
        if (const std::optional<ReadError> user = ReadModIndexes(*e))
            std::cerr << UserIndexReport(*user, true) << '\n';
        int32_t found = -1;
        for (int32_t i = 0; i < e->modCount && found < 0; ++i)
            if (e->mods[static_cast<size_t>(i)].name == replay.header.modName)
                found = i;
        if (found < 0) {
            out << "zimbrool: the replay's MOD \""
                << ReportQuote(replay.header.modName, kReportItemChars) << "\" is not installed\n";
            return kReplayCannotRun;
        }
        MakeEntryAbsolute(*e, e->mods[static_cast<size_t>(found)]);
        e->currentMod = static_cast<int16_t>(found);
        LoadMod(*e);
    } catch (const std::exception& err) {
        out << "zimbrool: the replay's MOD cannot be loaded: " << err.what() << '\n';
        return kReplayCannotRun;
    }
    if (const std::string why = ReplayModMismatch(*e, replay.header); !why.empty()) {
        out << "zimbrool: " << why << '\n';
        return kReplayCannotRun;
    }
    e->field.drawn = false; // nobody looks: as fast as the rules go
    std::optional<ReplayFileBody> body;
    try {
        body.emplace(path);
    } catch (const ReplayFileError& err) {
        return refuse(err);
    }
    ReplayPlayer player(*e, replay, *body);
    try {
        player.start();
        while (player.step()) {
        }
    } catch (const ReadError& err) {
        out << "zimbrool: the MOD failed while the replay ran: " << err.what() << '\n';
        return kReplayCannotRun;
    }
    if (const auto& d = player.desync()) {
        out << "desync at level " << d->level << ", frame " << d->frame << ": " << d->what << '\n';
        return kReplayDesync;
    }
    const ReplayResult& res = replay.result;
    out << "replay verified: " << player.frame() << " frames";
    if (res.ended)
        out << ", " << (res.won ? "won" : "lost") << " at level " << res.level << " with score "
            << res.score;
    out << '\n';
    return kReplayMatches;
}

} // namespace zb

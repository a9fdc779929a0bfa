// "--playtest": arguments, the cases on the MOD, the run and its files.
#include "shell/playtest/command.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "content/items.h"
#include "content/mod_files.h"
#include "content/scheme_file.h"
#include "core/engine.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/pictures.h"
#include "play/replay.h"
#include "shell/catalogue.h"
#include "shell/load_mod.h"
#include "shell/replay_file.h"

namespace zb {

namespace {

namespace fs = std::filesystem;

// Empty pieces are dropped and spaces are kept: "a,,b" gives "a" and "b", and a lone "," gives an
// empty list, which callers must allow for.
std::vector<std::string> splitCommas(const std::string& list)
{
    std::vector<std::string> out;
    std::stringstream in(list);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty())
            out.push_back(part);
    return out;
}

// Succeeds only when the number takes up the whole text, so "12x", an empty text, a leading space
// or plus sign, and a value too large for T all fail. An unsigned T also refuses a minus sign.
template <typename T>
bool parseNumber(const std::string& text, T& into)
{
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, into);
    return ec == std::errc() && at == end;
}

// A case's set-up: the panel as a scheme or the options leave it, with no cheat.
ReplaySetup panelSetup(Engine& e)
{
    e.cheats = CheatFlags{};
    return SetupOf(e);
}

// A deadliest moment is watched from this long before its hit.
constexpr double kWatchBeforeSeconds = 3;

} // namespace

PlaytestRequest LoadedModPlaytest(const Engine& e)
{
    PlaytestRequest r;
    std::error_code ec;
    // With the error code passed in, a failure to make the path absolute does not throw.
    const fs::path folder = fs::absolute(fs::path(ModFilePath(e, "")), ec).lexically_normal();
    // A path ending in a separator has no file name, so its parent is taken to drop the separator:
    // "/mods/foo/" becomes "/mods/foo".
    r.mod = (folder.has_filename() ? folder : folder.parent_path()).string();
    return r;
}

// Walks the arguments once and stops at the first mistake. The request is gathered in r and moved
// into the result only at the end, so a result with an error never carries a half-filled request.
ParsedPlaytest ParsePlaytestArguments(const std::vector<std::string>& args)
{
    ParsedPlaytest out;
    PlaytestRequest r;
    const auto fail = [&out](const std::string& why) {
        out.error = why;
        return out;
    };
    bool players = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The search is limited to position 0, so this asks whether the argument starts with a
        // dash. Anything that doesn't is taken as the MOD.
        if (a.rfind('-', 0) != 0) {
            if (!r.mod.empty())
                return fail("--playtest takes one MOD; \"" + a + "\" is another");
            r.mod = a;
            continue;
        }
        // The one option without a value, so it must be handled before the next argument is
        // consumed below.
        if (a == "--increments") {
            r.increments = true;
            continue;
        }
        if (i + 1 >= args.size())
            return fail(a + " needs a value");
        // Takes the next argument whatever it looks like, even one starting with a dash, and moves
        // i past it so that it is not read again as a MOD or an option.
        const std::string& v = args[++i];
        const auto number = [&](auto& into, auto least) {
            if (!parseNumber(v, into) || into < least)
                return false;
            return true;
        };
        bool ok = true;
        if (a == "--scheme") {
            // Repeated --scheme options add up, as do --difficulty lists, while a later --player
            // list replaces the earlier one.
            for (const std::string& s : splitCommas(v))
                r.schemes.push_back(s);
        } else if (a == "--difficulty") {
            for (const std::string& d : splitCommas(v)) {
                int32_t n = 0;
                // Once one entry fails, ok stays false for the rest of the list. The upper bound
                // is not known here, because it comes from the MOD's panel; PlanPlaytest clamps to
                // it.
                ok = ok && parseNumber(d, n) && n >= 1;
                r.difficulties.push_back(n);
            }
        } else if (a == "--levels") {
            ok = number(r.levels, 1);
        } else if (a == "--games") {
            ok = number(r.games, 1);
        } else if (a == "--player") {
            r.players = splitCommas(v);
            players = true;
            for (const std::string& p : r.players)
                if (!BotSkillNamed(p))
                    return fail("no player named \"" + p + "\" (novice, steady or expert)");
        } else if (a == "--seed") {
            ok = number(r.seed, uint64_t{0});
        } else if (a == "-j") {
            ok = number(r.jobs, 1);
        } else if (a == "--cap") {
            // The lower bound of number lets zero through, so the second test is needed to refuse
            // it.
            ok = number(r.capSeconds, 0.0) && r.capSeconds > 0;
        } else if (a == "-o") {
            r.html = v;
        } else if (a == "--json") {
            r.json = v;
        } else if (a == "--compare") {
            r.compare = v;
        } else if (a == "--enemies" || a == "--health" || a == "--magic" || a == "--regen") {
            // Only negatives are refused here; PlanPlaytest clamps the value to the range of the
            // panel's control once the MOD is loaded.
            int32_t n = 0;
            ok = parseNumber(v, n) && n >= 0;
            (a == "--enemies"  ? r.enemies
             : a == "--health" ? r.health
             : a == "--magic"  ? r.magic
                               : r.regen) = n;
        } else {
            return fail("unknown option " + a);
        }
        if (!ok)
            return fail(a + " does not take \"" + v + "\"");
    }
    if (r.mod.empty())
        return fail("--playtest needs a MOD");
    // "--player ," splits into nothing, and without players PlanPlaytest would build no cases.
    if (players && r.players.empty())
        return fail("--player needs a player");
    // The four values are optionals, so this asks whether they were given, not whether they are
    // non-zero: "--enemies 0" already makes the set-up custom.
    const bool custom = r.enemies || r.health || r.magic || r.regen || r.increments;
    if (custom && !r.schemes.empty())
        return fail("--scheme and a set-up given as options do not go together");
    out.request = std::move(r);
    return out;
}

// Loads the MOD into an engine that lives only as long as this call, then copies out what the runs
// and the report need. Cases are built as set-up by difficulty by player: 2 schemes, 3
// difficulties and 2 players give 12. A MOD or scheme that cannot be read ends in out.error.
PlaytestSetUp PlanPlaytest(const PlaytestRequest& request, PictureLoader& pictures,
                           const std::string& programFolder, const std::string& userFolder)
{
    PlaytestSetUp out;
    HeadlessEngine run(pictures, programFolder, userFolder);
    Engine& e = *run.engine;
    try {
        ReadModIndexes(e);
        const int32_t found = FindMod(e, request.mod);
        if (found < 0) {
            out.error = NoModNamed(request.mod);
            return out;
        }
        out.plan.mod = e.mods[static_cast<size_t>(found)];
        LoadOnlyMod(e, out.plan.mod);
    } catch (const ReadError& err) {
        out.error = std::string("the MOD cannot be loaded: ") + err.what();
        return out;
    }
    PlaytestPlan& plan = out.plan;
    plan.programFolder = programFolder;
    plan.levels = request.levels;
    plan.games = request.games;
    plan.seed = request.seed;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one job.
    plan.jobs = request.jobs > 0
                    ? request.jobs
                    : static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    PlaytestNames& names = out.names;
    names.mod = e.game.modName;
    for (int32_t i = 0; i < e.enemyWeaponTypeCount; ++i)
        names.weapons.push_back(e.enemyWeaponTypes[static_cast<size_t>(i)].name);
    // enemyTypeMax is the last valid index, not a count, so this loop includes it, unlike the
    // loops over weapons and spells.
    for (int32_t i = 0; i <= e.enemyTypeMax; ++i)
        names.enemies.push_back(e.enemyTypes[static_cast<size_t>(i)].name);
    for (int32_t i = 0; i < e.spellTypeCount; ++i)
        names.spells.push_back(e.spellTypes[static_cast<size_t>(i)].name);
    names.fieldWidth = e.fieldWidth();
    names.fieldHeight = e.fieldHeight();
    // The floor of 1 keeps the divisions by frameMs, here and in RunPlaytest, from dividing by
    // zero. At 20 ms a frame, a cap of 60 seconds becomes 3000 frames.
    names.frameMs = std::max(1, e.timPlay.interval);
    plan.capFrames = static_cast<int64_t>(request.capSeconds * 1000 / names.frameMs);

    // The set-ups: the schemes asked for, else the options' Custom game, else the MOD's own
    // schemes, else a Custom game of every type.
    const SetupPanel loaded = e.setup;
    std::vector<std::pair<std::string, ReplaySetup>> setups;
    std::vector<std::string> schemes = request.schemes;
    const bool custom =
        request.enemies || request.health || request.magic || request.regen || request.increments;
    if (schemes.empty() && !custom)
        for (const std::string& file : e.setup.schemeFiles)
            schemes.push_back(fs::path(file).stem().string());
    for (const std::string& name : schemes) {
        // Each scheme starts from the panel as loaded; otherwise settings left by the scheme
        // before could leak into this one.
        e.setup = loaded;
        try {
            ItemReader in = ItemReader::open(ModFilePath(e, name + ".zfs"));
            ReadScheme(e, in);
        } catch (const ReadError& err) {
            out.error = "the scheme \"" + name + "\" cannot be used: " + err.what();
            return out;
        }
        setups.emplace_back(name, panelSetup(e));
    }
    // Reached when options describe the game, or when neither the request nor the MOD names a
    // scheme.
    if (setups.empty()) {
        e.setup = loaded;
        SetupPanel& s = e.setup;
        s.wumkinTypes.checked.assign(s.wumkinTypes.items.size(), true);
        const auto set = [](UpDown& u, std::optional<int32_t> v) {
            if (v)
                u.value = std::clamp(*v, u.min, u.max);
        };
        set(s.wumkinLevels, request.enemies);
        set(s.health, request.health);
        set(s.magic, request.magic);
        set(s.regen, request.regen);
        // A regen above 0 ticks the box, an explicit 0 clears it, and without the option the
        // panel's own tick stays.
        s.regenChecked = request.regen.value_or(0) > 0 || (!request.regen && s.regenChecked);
        s.wumkinInc = s.diffInc = request.increments || (!custom && s.wumkinInc);
        setups.emplace_back("Custom", panelSetup(e));
    }
    for (const auto& [name, setup] : setups) {
        std::vector<int32_t> diffs = request.difficulties;
        if (diffs.empty())
            diffs.push_back(setup.diff);
        for (int32_t d : diffs)
            for (const std::string& player : request.players) {
                // The dereference relies on every player name being known, which
                // ParsePlaytestArguments has checked; a request built another way must keep to
                // that too.
                PlaytestCase c{name, setup, *BotSkillNamed(player)};
                // Clamped to the loaded panel's range, so a difficulty above the maximum is played
                // at the maximum.
                c.setup.diff = std::clamp(d, loaded.diff.min, loaded.diff.max);
                plan.cases.push_back(std::move(c));
            }
    }
    return out;
}

// The folder sits beside the report and is named after it: "out/report.json" gives
// "out/report-replays".
std::string PlaytestReplayFolder(const std::string& reportPath)
{
    const fs::path p(reportPath);
    return (p.parent_path() / (p.stem().string() + "-replays")).string();
}

// Plays all games, builds the report, then adds replays, summary, flags and comparison to it. The
// JSON file comes last because the replay steps still write into the report. The HTML path only
// helps to place the replays here; the report itself is handed back in the outcome.
PlaytestOutcome RunPlaytest(const PlaytestRequest& request, const PlaytestSetUp& setUp,
                            const std::function<std::unique_ptr<PictureLoader>()>& pictures,
                            const std::atomic<bool>& stop,
                            const std::function<void(int64_t done, int64_t total)>& progress)
{
    PlaytestOutcome out;
    const PlaytestPlan& plan = setUp.plan;
    const int64_t total = static_cast<int64_t>(plan.cases.size()) * plan.games;
    const PlaytestRuns runs =
        RunPlaytestGames(plan, pictures, stop, [&](int64_t done) { progress(done, total); });
    out.report = std::make_unique<Json>(PlaytestReport(plan, setUp.names, runs));

    // The deadliest moments, each a replay played again from its seed and kept beside the
    // report, to be watched from a few seconds before the hit.
    const std::string reportPath = !request.json.empty() ? request.json : request.html;
    // Without a report file there is no place to keep replays beside, so the moments stay without
    // them.
    if (!reportPath.empty()) {
        const std::string folder = PlaytestReplayFolder(reportPath);
        std::error_code ec;
        fs::create_directories(folder, ec);
        std::unique_ptr<PictureLoader> loader = pictures();
        PlaytestTable table(*loader, plan);
        Json& cases = (*out.report)["cases"];
        for (size_t c = 0; c < plan.cases.size(); ++c)
            for (size_t k = 0; k < cases[c]["deadliest"].size(); ++k) {
                Json& moment = cases[c]["deadliest"][k];
                const auto game = moment["game"].get<int32_t>();
                Replay replay;
                // The case and the seed recorded for that game are enough to play it again, so the
                // first run need not keep a replay of each game. This relies on runs.runs having
                // the order of plan.cases.
                table.play(plan.cases[c], runs.runs[c][static_cast<size_t>(game)].seed, &replay);
                const std::string name =
                    "case" + std::to_string(c + 1) + "-" + std::to_string(k + 1) + ".zrp";
                WriteReplayFile((fs::path(folder) / name).string(), replay);
                // Stored relative to the report's folder, as in "report-replays/case1-2.zrp", so
                // the two can be moved together.
                moment["replay"] = (fs::path(folder).filename() / name).string();
                const auto before =
                    static_cast<int64_t>(kWatchBeforeSeconds * 1000 / setUp.names.frameMs);
                // At 20 ms a frame, 3 seconds are 150 frames: a hit at frame 400 is watched from
                // 250, and one at frame 100 from 0.
                moment["watch_from_frame"] =
                    std::max<int64_t>(0, moment["game_frame"].get<int64_t>() - before);
            }
    }
    for (std::string& line : PlaytestSummary(*out.report))
        out.lines.push_back(std::move(line));
    for (const Json& f : (*out.report)["flags"])
        out.lines.push_back("flag " + f["kind"].get<std::string>() + ": " +
                            f["message"].get<std::string>());
    out.status = (*out.report)["flags"].empty() ? kPlaytestClean : kPlaytestFlagged;
    if (!request.compare.empty()) {
        std::ifstream in(request.compare, std::ios::binary);
        // With exceptions turned off, a missing or malformed file yields a discarded value, which
        // is tested next. That case returns before the new JSON is written.
        const Json before = Json::parse(in, nullptr, false);
        if (before.is_discarded()) {
            out.lines.push_back("zimbrool: " + request.compare + " is no play-test report");
            out.status = kPlaytestCannotRun;
            return out;
        }
        const Comparison moved = ComparePlaytests(before, *out.report);
        for (const std::string& line : moved.lines)
            out.lines.push_back("moved: " + line);
        // Against an earlier report, only what moved counts.
        out.status = moved.winRateMoved ? kPlaytestFlagged : kPlaytestClean;
    }
    // Written after the comparison has read its file, so --json and --compare may name the same
    // path. A failed write overrides the status reached so far.
    if (!request.json.empty() && !writeFileAtomically(request.json, out.report->dump(2) + "\n")) {
        out.lines.push_back("zimbrool: cannot write " + request.json);
        out.status = kPlaytestCannotRun;
    }
    return out;
}

} // namespace zb

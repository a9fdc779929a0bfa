// The play-test's numbers, flags and comparison.
#include "shell/playtest/report.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

namespace zb {

namespace {

// The z of the Wilson intervals, 1.96 being the usual value for a 95 % two-sided interval. A
// larger value widens the intervals, so the flags that compare two of them, and the comparison of
// two reports, fire less often.
constexpr double kZ = 1.96;
constexpr int kPositionBins = 16;
// The origins are indexed row first, then column, in the JSON as well.
constexpr int kOriginColumns = 8, kOriginRows = 6;
constexpr double kSurvivalBinSeconds = 5;
// With 5-second bins the survival curve covers at most the first 600 seconds of a level.
constexpr int kMaxSurvivalBins = 120;
// Fewer games than this at a level say too little for a flag.
constexpr int64_t kFlagGames = 10;
constexpr size_t kDeadliest = 5;

// Rounded to six places, so that the report reads well and no last bit of a sum shows.
double tidy(double v)
{
    return std::round(v * 1e6) / 1e6;
}

// The p-quantile (p from 0 to 1) by linear interpolation between the two nearest sorted values.
// For 10, 20, 30, 40 and p = 0.9, at is 2.7, so the result is 30 + 10 * 0.7 = 37. The vector is
// taken by value because it is sorted here and the caller's order must stay.
double percentile(std::vector<double> v, double p)
{
    // Without this the unsigned size() - 1 below would wrap round. A spread of zeros can therefore
    // mean that there were no values.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const double at = p * double(v.size() - 1);
    const auto lo = static_cast<size_t>(std::floor(at));
    // Held to the last element for p = 1 and for a single value, where lo + 1 would be past the
    // end.
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return tidy(v[lo] + (v[hi] - v[lo]) * (at - double(lo)));
}

Json spread(const std::vector<double>& v)
{
    return Json{
        {"p10", percentile(v, 0.1)}, {"median", percentile(v, 0.5)}, {"p90", percentile(v, 0.9)}};
}

// The bin of a position along an extent cut into equal parts. In a width of 640 with 16 bins, x =
// 330 gives 5280 / 640 = 8, and x = 640 gives 16, which is held to 15. Positions off the field
// thus count in the edge bins instead of indexing outside the vector. The product is 64-bit so
// that it cannot overflow.
int bin(int32_t x, int32_t extent, int bins)
{
    if (extent <= 0)
        return 0;
    return std::clamp(static_cast<int>(int64_t(x) * bins / extent), 0, bins - 1);
}

// A row of -1, which a Hit keeps when its shot was not seen, gives the text in none, as does a row
// past the end of the names.
std::string nameIn(const std::vector<std::string>& names, int32_t row, const char* none)
{
    return row >= 0 && static_cast<size_t>(row) < names.size() ? names[static_cast<size_t>(row)]
                                                               : none;
}

// The share of the total per name, names in the order of their first hit.
Json shares(const std::vector<std::pair<std::string, double>>& damage)
{
    // Summed by name, so two types that share a name share one entry. Hits of Bolt 30, Rock 10 and
    // Bolt 20 give Bolt 50 / 60 = 0.833333 and Rock 0.166667.
    std::vector<std::pair<std::string, double>> sums;
    double total = 0;
    for (const auto& hit : damage) {
        auto it =
            std::find_if(sums.begin(), sums.end(), [&](auto& s) { return s.first == hit.first; });
        if (it == sums.end())
            sums.push_back(hit);
        else
            it->second += hit.second;
        total += hit.second;
    }
    Json out = Json::object();
    for (const auto& [name, d] : sums)
        out[name] = total > 0 ? tidy(d / total) : 0.0;
    return out;
}

// What PlaytestReport needs of a level to raise flags: the counts, and the unrounded Wilson bounds
// of its win rate. The counts are over the games that reached the level, not over all games of the
// case.
struct LevelSummary {
    int64_t reached = 0, wins = 0, cut = 0, noHitWins = 0;
    double low = 0, high = 0;
};

// The report of one level (li counts from 0) over the games of one case. It adds to the counts in
// sum, so the caller must pass a fresh one. played is the number of games that have any level and
// serves only for reach_share; the rates and means divide by the games that reached this level.
Json levelReport(const PlaytestNames& names, const std::vector<GameRun>& games, size_t li,
                 int64_t played, LevelSummary& sum)
{
    // Seconds per frame. It must not be 0, since the survival bins divide by it.
    const double seconds = names.frameMs / 1000.0;
    std::vector<double> clear, scores;
    double health = 0, mana = 0;
    int64_t dropped = 0, gone = 0, caught = 0, atRow = 0;
    std::vector<std::pair<std::string, double>> byWeapon, byEnemy;
    std::vector<int64_t> hitAt(kPositionBins), deathAt(kPositionBins);
    std::vector<std::vector<int64_t>> origins(kOriginRows, std::vector<int64_t>(kOriginColumns));
    std::vector<int64_t> casts(names.spells.size()), kills(names.spells.size());
    std::vector<std::pair<int64_t, bool>> ends; // frames, died
    int64_t longest = 0;
    for (const GameRun& g : games) {
        // Games that ended before this level, and games a stopped run never played, have no entry
        // here and must not weigh on its rates.
        if (g.levels.size() <= li)
            continue;
        const LevelRun& l = g.levels[li];
        ++sum.reached;
        sum.wins += l.won;
        sum.cut += l.cut;
        sum.noHitWins += l.won && l.hits.empty();
        // Only wins give a clear time; the time of a death or a cut would blur it. Scores are
        // taken from wins and losses alike.
        if (l.won)
            clear.push_back(double(l.frames) * seconds);
        scores.push_back(l.score);
        health += l.healthLost;
        mana += l.manaSpent;
        dropped += l.coinsDropped;
        gone += l.coinsGone;
        caught += l.coinsCaught;
        atRow += l.coinsAtRow;
        for (const Hit& h : l.hits) {
            byWeapon.emplace_back(nameIn(names.weapons, h.weapon, "unseen"), h.damage);
            byEnemy.emplace_back(nameIn(names.enemies, h.enemyType, "unknown"), h.damage);
            ++hitAt[static_cast<size_t>(bin(h.wizardX, names.fieldWidth, kPositionBins))];
            // originX stays -1 when the shot was not seen. Such a hit still counts in the
            // positions and the damage shares, but has no place in the origins grid.
            if (h.originX >= 0)
                ++origins[static_cast<size_t>(bin(h.originY, names.fieldHeight, kOriginRows))]
                         [static_cast<size_t>(bin(h.originX, names.fieldWidth, kOriginColumns))];
        }
        if (l.died)
            ++deathAt[static_cast<size_t>(bin(l.deathX, names.fieldWidth, kPositionBins))];
        // The names and the run may list different numbers of spells, so the shorter one bounds
        // the loop. Checking l.casts alone is enough for l.kills too, as the onlooker gives both
        // the same length.
        for (size_t s = 0; s < casts.size() && s < l.casts.size(); ++s) {
            casts[s] += l.casts[s];
            kills[s] += l.kills[s];
        }
        ends.emplace_back(l.frames, l.died);
        longest = std::max(longest, l.frames);
    }
    const auto [low, high] = WilsonInterval(sum.wins, sum.reached);
    sum.low = low;
    sum.high = high;
    // At least 1, so that a level nobody reached gives means of 0 instead of a division by zero.
    const double n = std::max<double>(1, double(sum.reached));

    // The survival curve over the level's time and its hazard: deaths in a stretch over the
    // games still playing at its start.
    const double binFrames = kSurvivalBinSeconds / seconds;
    // At 50 ms a frame a bin is 100 frames, so a longest run of 250 frames needs ceil(2.5) = 3
    // bins. The lower bound of 1 keeps the arrays from being empty.
    const int bins =
        std::clamp(static_cast<int>(std::ceil(double(longest) / binFrames)), 1, kMaxSurvivalBins);
    Json alive = Json::array(), hazard = Json::array();
    // A game won or cut leaves the games at risk but still counts as alive. Take 100-frame bins
    // and four games: died at 50, won at 150, died at 170, died at 250. Alive is 1, 0.75, 0.5, and
    // the hazard is 1/4, 1/3, 1/1.
    for (int b = 0; b < bins; ++b) {
        const double from = b * binFrames, to = (b + 1) * binFrames;
        int64_t deadBefore = 0, atRisk = 0, dying = 0;
        for (const auto& [frames, died] : ends) {
            deadBefore += died && double(frames) < from;
            atRisk += double(frames) >= from;
            dying += died && double(frames) >= from && double(frames) < to;
        }
        alive.push_back(tidy(1 - double(deadBefore) / n));
        hazard.push_back(atRisk > 0 ? tidy(double(dying) / double(atRisk)) : 0.0);
    }
    Json spells = Json::array();
    for (size_t s = 0; s < casts.size(); ++s)
        spells.push_back({{"name", names.spells[s]}, {"casts", casts[s]}, {"kills", kills[s]}});

    return Json{
        {"level", static_cast<int64_t>(li) + 1},
        {"games", sum.reached},
        {"reach_share", played > 0 ? tidy(double(sum.reached) / double(played)) : 0.0},
        {"wins", sum.wins},
        {"win_rate", sum.reached > 0 ? tidy(double(sum.wins) / double(sum.reached)) : 0.0},
        {"win_rate_low", tidy(low)},
        {"win_rate_high", tidy(high)},
        {"cut", sum.cut},
        {"wins_without_a_hit", sum.noHitWins},
        {"clear_seconds", spread(clear)},
        {"health_lost_mean", tidy(health / n)},
        {"mana_spent_mean", tidy(mana / n)},
        {"coins",
         {{"dropped", dropped}, {"gone", gone}, {"caught", caught}, {"reached_row", atRow}}},
        {"score", spread(scores)},
        {"damage_by_weapon", shares(byWeapon)},
        {"damage_by_enemy", shares(byEnemy)},
        {"hit_positions", hitAt},
        {"death_positions", deathAt},
        {"hit_origins", origins},
        {"survival", {{"bin_seconds", kSurvivalBinSeconds}, {"alive", alive}, {"hazard", hazard}}},
        {"spells", spells},
    };
}

// Three significant digits: 0.98765 becomes "98.8 %" and 1 becomes "100 %".
std::string percent(double v)
{
    std::ostringstream s;
    s.precision(3);
    s << v * 100 << " %";
    return s.str();
}

// Easy, Normal and Hard in that order; another name has no rank.
int schemeRank(const std::string& name)
{
    static const char* const kRanks[] = {"Easy", "Normal", "Hard"};
    for (int i = 0; i < 3; ++i)
        if (name == kRanks[i])
            return i;
    return -1;
}

// Whether case a is meant to be gentler than case b.
bool gentler(const PlaytestCase& a, const PlaytestCase& b)
{
    // The names are C strings; making one a std::string compares their text and not their
    // addresses.
    if (a.skill.name != std::string(b.skill.name))
        return false;
    // Within one set-up only a strictly lower difficulty is gentler, so no case is gentler than
    // itself and the pair loop in PlaytestReport needs no check for a == b.
    if (a.setupName == b.setupName)
        return a.setup.diff < b.setup.diff;
    const int ra = schemeRank(a.setupName), rb = schemeRank(b.setupName);
    // Different set-ups compare only if both have a rank and the gentler one is not at a higher
    // difficulty. Easy at 3 against Hard at 2 has no order, and neither has Custom against Easy.
    return ra >= 0 && rb >= 0 && ra < rb && a.setup.diff <= b.setup.diff;
}

// caseKey builds the same text from a written report. Change both together, or flags and summary
// lines will name a case differently.
std::string caseName(const PlaytestCase& c)
{
    return c.setupName + " at difficulty " + std::to_string(c.setup.diff) + ", " + c.skill.name;
}

// One entry of the report's flags. c is the index into its "cases"; level counts from 1, and 0
// means the flag is about the whole case, which leaves the key out.
Json flag(const char* kind, size_t c, int64_t level, const std::string& message, Json numbers)
{
    Json f{{"kind", kind}, {"case", static_cast<int64_t>(c)}};
    if (level > 0)
        f["level"] = level;
    f["message"] = message;
    f["numbers"] = std::move(numbers);
    return f;
}

} // namespace

// The Wilson score interval of a win rate. Unlike the plain p plus or minus z deviations, it keeps
// a width when no game or every game was won: 0 wins of 10 gives 0 to about 0.278, not 0 to 0.
std::pair<double, double> WilsonInterval(int64_t wins, int64_t n)
{
    // Without games nothing is known of the rate. The full range overlaps any other interval, so
    // it can never count as a difference.
    if (n <= 0)
        return {0, 1};
    const double p = double(wins) / double(n), z2 = kZ * kZ, nn = double(n);
    const double centre = (p + z2 / (2 * nn)) / (1 + z2 / nn);
    const double half = kZ * std::sqrt(p * (1 - p) / nn + z2 / (4 * nn * nn)) / (1 + z2 / nn);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Lists every hit with its indexes, sorts by damage and keeps the first count. The moments are
// indexes into games, so they hold only for that same vector.
std::vector<Moment> DeadliestMoments(const std::vector<GameRun>& games, size_t count)
{
    std::vector<std::pair<double, Moment>> all;
    for (size_t g = 0; g < games.size(); ++g)
        for (size_t l = 0; l < games[g].levels.size(); ++l)
            for (size_t h = 0; h < games[g].levels[l].hits.size(); ++h)
                all.push_back(
                    {games[g].levels[l].hits[h].damage, Moment{static_cast<int32_t>(g), l, h}});
    // Stable, so that equal damage stays in the order of game, level and hit and the same runs
    // give the same list.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Moment> out;
    for (size_t i = 0; i < all.size() && i < count; ++i)
        out.push_back(all[i].second);
    return out;
}

// Works in two passes: first each case by itself, with its levels and flags, then pairs of cases,
// which need the summaries of all cases to be ready. runs.runs must have one entry for each case
// of the plan, in the same order.
Json PlaytestReport(const PlaytestPlan& plan, const PlaytestNames& names, const PlaytestRuns& runs)
{
    const double seconds = names.frameMs / 1000.0;
    int64_t frames = 0;
    Json cases = Json::array(), flags = Json::array();
    // summaries[c] ends at the last level any game of case c reached, so its length can differ
    // between cases; index li is the same level in all of them.
    std::vector<std::vector<LevelSummary>> summaries(plan.cases.size());
    for (size_t c = 0; c < plan.cases.size(); ++c) {
        const PlaytestCase& pc = plan.cases[c];
        const std::vector<GameRun>& games = runs.runs[c];
        int64_t played = 0, gameWins = 0;
        for (const GameRun& g : games) {
            frames += g.frames;
            played += !g.levels.empty();
        }
        Json levels = Json::array();
        std::vector<int64_t> casts(names.spells.size()), kills(names.spells.size());
        int32_t listed = 0;
        int64_t gone = 0, atRow = 0;
        for (size_t li = 0; li < static_cast<size_t>(plan.levels); ++li) {
            LevelSummary sum;
            Json level = levelReport(names, games, li, played, sum);
            // A game's levels are stored in order without gaps, so if none reached this one, none
            // reached a later one. This also keeps the division for rate below from dividing by
            // zero.
            if (sum.reached == 0)
                break;
            summaries[c].push_back(sum);
            const int64_t n = static_cast<int64_t>(li) + 1;
            const double rate = double(sum.wins) / double(sum.reached);
            // A tenth of the games is enough: 1 of 10 raises the flag, 1 of 11 does not. There is
            // no minimum number of games here, so a single game that was cut flags too.
            if (sum.cut > 0 && sum.cut * 10 >= sum.reached)
                flags.push_back(flag("never-ends", c, n,
                                     caseName(pc) + ": level " + std::to_string(n) +
                                         " was cut at the time cap in " + std::to_string(sum.cut) +
                                         " of " + std::to_string(sum.reached) + " games",
                                     {{"cut", sum.cut},
                                      {"games", sum.reached},
                                      {"cap_seconds", tidy(double(plan.capFrames) * seconds)}}));
            // Strictly more than 95 %, in whole numbers to avoid rounding: 96 of 100 flags, 95
            // does not, and with 10 games it takes all 10.
            if (sum.reached >= kFlagGames && sum.noHitWins * 100 > sum.reached * 95)
                flags.push_back(flag(
                    "trivial", c, n,
                    caseName(pc) + ": level " + std::to_string(n) + " was won without a hit in " +
                        percent(double(sum.noHitWins) / double(sum.reached)) + " of games",
                    {{"wins_without_a_hit", sum.noHitWins}, {"games", sum.reached}}));
            // With 10 to 20 games only a level never won falls below 0.05; from 21 games on, a
            // single win (1/21 = 0.048) can still be a wall.
            if (sum.reached >= kFlagGames && rate < 0.05)
                flags.push_back(flag("wall", c, n,
                                     caseName(pc) + ": level " + std::to_string(n) +
                                         " was won in " + percent(rate) + " of games",
                                     {{"wins", sum.wins},
                                      {"games", sum.reached},
                                      {"win_rate_high", tidy(sum.high)}}));
            if (li > 0) {
                const LevelSummary& before = summaries[c][li - 1];
                // The intervals must not overlap, so chance alone seldom raises this. Level 1 won
                // in 20 of 100 games has an upper bound of 0.289; level 2 won in 10 of the 20 that
                // reached it has a lower bound of 0.299 and flags, while 9 of 20 gives 0.258 and
                // does not.
                if (sum.reached >= kFlagGames && before.reached >= kFlagGames &&
                    sum.low > before.high)
                    flags.push_back(flag("easier-than-before", c, n,
                                         caseName(pc) + ": level " + std::to_string(n) +
                                             " was won more often than level " +
                                             std::to_string(n - 1),
                                         {{"win_rate", tidy(rate)},
                                          {"win_rate_low", tidy(sum.low)},
                                          {"before_win_rate_high", tidy(before.high)}}));
            }
            // Totals over the case's levels for the flags after this loop. They are read here
            // because level is moved into levels at the end of the pass.
            for (size_t s = 0; s < casts.size(); ++s)
                for (const Json& spell : level["spells"]) {
                    if (spell["name"] != names.spells[s])
                        continue;
                    casts[s] += spell["casts"].get<int64_t>();
                    kills[s] += spell["kills"].get<int64_t>();
                    break;
                }
            gone += level["coins"]["gone"].get<int64_t>();
            atRow += level["coins"]["reached_row"].get<int64_t>();
            levels.push_back(std::move(level));
        }
        for (const GameRun& g : games) {
            for (const LevelRun& l : g.levels)
                listed = std::max(listed, l.spellsListed);
            // A game counts as won if the last level it entered was won. The check for empty comes
            // first, as back() on a game that was not played would be undefined.
            gameWins += !g.levels.empty() && g.levels.back().won &&
                        static_cast<int32_t>(g.levels.size()) <= plan.levels;
        }
        // Only as many spells as the longest spell list seen in these games are judged; the rows
        // beyond it were never on offer.
        for (size_t s = 0; s < casts.size() && static_cast<int32_t>(s) < listed; ++s)
            if (played >= kFlagGames && (casts[s] == 0 || kills[s] == 0))
                flags.push_back(
                    flag("spell-unused", c, 0,
                         caseName(pc) + ": the spell \"" + names.spells[s] + "\" " +
                             (casts[s] == 0 ? "was never cast" : "never killed"),
                         {{"spell", names.spells[s]}, {"casts", casts[s]}, {"kills", kills[s]}}));
        // Needs at least five coins gone, since a few that vanish early say little about the fall.
        if (gone >= 5 && atRow == 0)
            flags.push_back(flag("coins-unreached", c, 0,
                                 caseName(pc) + ": none of " + std::to_string(gone) +
                                     " coins that fell reached the wizard's row",
                                 {{"gone", gone}, {"reached_row", atRow}}));

        Json deadliest = Json::array();
        for (const Moment& m : DeadliestMoments(games, kDeadliest)) {
            const GameRun& g = games[static_cast<size_t>(m.game)];
            const Hit& h = g.levels[m.level].hits[m.hit];
            // The game index, with the case and the report's seed, is what PlaytestGameSeed needs
            // to make the same game again; game_frame is then the place to look in it.
            deadliest.push_back({{"game", m.game},
                                 {"level", static_cast<int64_t>(m.level) + 1},
                                 {"game_frame", h.gameFrame},
                                 {"damage", tidy(h.damage)},
                                 {"weapon", nameIn(names.weapons, h.weapon, "unseen")},
                                 {"enemy", nameIn(names.enemies, h.enemyType, "unknown")}});
        }
        // "games" is the number really played, which is below the report's games_per_case when the
        // run was stopped.
        cases.push_back({{"setup", pc.setupName},
                         {"difficulty", pc.setup.diff},
                         {"player", pc.skill.name},
                         {"games", played},
                         {"games_won", gameWins},
                         {"levels", std::move(levels)},
                         {"deadliest", std::move(deadliest)}});
    }
    // A harder set-up measured easier than a gentler one, level by level.
    for (size_t a = 0; a < plan.cases.size(); ++a)
        for (size_t b = 0; b < plan.cases.size(); ++b) {
            // Goes over ordered pairs, a the gentler and b the harder; the flag is put on b and
            // names a in its numbers.
            if (!gentler(plan.cases[a], plan.cases[b]))
                continue;
            const size_t levels = std::min(summaries[a].size(), summaries[b].size());
            for (size_t li = 0; li < levels; ++li) {
                const LevelSummary &ga = summaries[a][li], &hb = summaries[b][li];
                if (ga.reached >= kFlagGames && hb.reached >= kFlagGames && hb.low > ga.high)
                    flags.push_back(flag("inverted", b, static_cast<int64_t>(li) + 1,
                                         caseName(plan.cases[b]) + " was won more often at level " +
                                             std::to_string(li + 1) + " than " +
                                             caseName(plan.cases[a]),
                                         {{"gentler_case", static_cast<int64_t>(a)},
                                          {"win_rate_low", tidy(hb.low)},
                                          {"gentler_win_rate_high", tidy(ga.high)}}));
            }
        }
    return Json{{"mod", names.mod},
                {"seed", plan.seed},
                {"games_per_case", plan.games},
                {"levels", plan.levels},
                {"frame_ms", names.frameMs},
                {"cap_seconds", tidy(double(plan.capFrames) * seconds)},
                {"frames", frames},
                {"complete", !runs.stopped},
                {"cases", std::move(cases)},
                {"flags", std::move(flags)}};
}

namespace {

// A case of a report as its flags name it.
std::string caseKey(const Json& c)
{
    // A missing key falls back to an empty text or 0 instead of throwing.
    return c.value("setup", "") + " at difficulty " + std::to_string(c.value("difficulty", 0)) +
           ", " + c.value("player", "");
}

} // namespace

// One line for each case, made from the report alone, such as "Easy at difficulty 2, novice: level
// 1 won 50 % (30 to 70) of 20."
std::vector<std::string> PlaytestSummary(const Json& report)
{
    std::vector<std::string> lines;
    if (!report.contains("cases"))
        return lines;
    for (const Json& c : report["cases"]) {
        std::string line = caseKey(c) + ":";
        for (const Json& l : c["levels"]) {
            if (l.value("games", int64_t{0}) == 0)
                break;
            const auto percent = [&l](const char* key) {
                return std::to_string(static_cast<int>(std::lround(100 * l.value(key, 0.0))));
            };
            line += " level " + std::to_string(l.value("level", 0)) + " won " +
                    percent("win_rate") + " % (" + percent("win_rate_low") + " to " +
                    percent("win_rate_high") + ") of " + std::to_string(l.value("games", 0)) + ";";
        }
        // Turns the last semicolon into a full stop, or the colon if the case has no levels. The
        // line is never empty here, as caseKey and the colon are already in it.
        line.back() = '.';
        lines.push_back(line);
    }
    return lines;
}

// Pairs cases by caseKey and levels by number, and reports a win rate that moved either way. What
// is in only one of the two reports is passed over without a line.
Comparison ComparePlaytests(const Json& before, const Json& now)
{
    Comparison out;
    // Points into before instead of copying its cases, which can be large. Of two cases with the
    // same key the later one stays.
    std::map<std::string, const Json*> old;
    if (before.contains("cases"))
        for (const Json& c : before["cases"])
            old[caseKey(c)] = &c;
    for (const Json& c : now.value("cases", Json::array())) {
        const auto it = old.find(caseKey(c));
        if (it == old.end())
            continue;
        // value() returns a copy; binding it to a const reference keeps that copy alive for the
        // loops below.
        const Json& was = it->second->value("levels", Json::array());
        for (const Json& l : c.value("levels", Json::array())) {
            const auto level = l.value("level", 0);
            for (const Json& w : was) {
                if (w.value("level", 0) != level)
                    continue;
                // A level without bounds gets 0 to 1, which overlaps any win-rate interval and so
                // never counts as moved.
                const double lo = l.value("win_rate_low", 0.0), hi = l.value("win_rate_high", 1.0);
                const double wlo = w.value("win_rate_low", 0.0),
                             whi = w.value("win_rate_high", 1.0);
                // Moved means that the intervals lie wholly apart; bounds that just touch do not
                // count. The bounds are those rounded to six places in the reports.
                if (lo > whi || hi < wlo) {
                    std::ostringstream line;
                    line << caseKey(c) << ", level " << level << ": win rate "
                         << w.value("win_rate", 0.0) << " [" << wlo << ", " << whi << "] -> "
                         << l.value("win_rate", 0.0) << " [" << lo << ", " << hi << "]";
                    out.lines.push_back(line.str());
                    out.winRateMoved = true;
                }
            }
        }
    }
    return out;
}

} // namespace zb

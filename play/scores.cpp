#include "play/scores.h"

#include <charconv>

#include "core/engine.h"
#include "platform/settings.h"
#include "present/options.h"

namespace zb {

namespace {

// A stored score: a whole decimal number within 32 bits. Anything else (hand-edited text,
// a fraction, an overflow) reads as 0, like a missing row.
int32_t parseScore(const std::string& text)
{
    int32_t v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+')
        ++first;
    const auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || first == last)
        return 0;
    return v;
}

} // namespace

std::string ScoreSection(const Engine& e, int row)
{
    return e.game.modName + "-Score" + std::to_string(row);
}

void LoadScores(Engine& e)
{
    for (int i = 0; i < kStoredScores; ++i) {
        ScoreEntry& s = e.highScores[i];
        const std::string section = ScoreSection(e, i);
        s.score = parseScore(e.sv.settings.read(section, "Final", "0"));
        s.player = e.sv.settings.read(section, "Player", "None");
        s.isNew = false;
    }
    e.play.players.clear();
    for (int i = 0; i < kStoredScores; ++i) {
        const ScoreEntry& s = e.highScores[i];
        e.play.players.push_back(std::to_string(i + 1) + "\t" + std::to_string(s.score) + "\t" +
                                 s.player);
    }
}

void SaveScores(Engine& e)
{
    SaveSettings(e, [&e] {
        for (int i = 0; i < kStoredScores; ++i) {
            const ScoreEntry& s = e.highScores[i];
            const std::string section = ScoreSection(e, i);
            e.sv.settings.write(section, "Final", std::to_string(s.score));
            e.sv.settings.write(section, "Player", s.player);
        }
    });
}

} // namespace zb

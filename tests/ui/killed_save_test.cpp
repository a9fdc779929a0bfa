// Stored settings survive a kill in the middle of a save: a separate process saves the two
// tables over and over into the real settings file and is killed at random moments.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "core/engine.h"
#include "support/temp_folder.h"

namespace zb::test {
namespace {

// The INI file as sections of keys; nullopt when a line is neither blank, a [section] nor
// a key=value pair.
std::optional<std::map<std::string, std::map<std::string, std::string>>>
parseIni(const std::string& path)
{
    std::map<std::string, std::map<std::string, std::string>> out;
    std::ifstream in(path);
    std::string line, section;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        if (line.front() == '[') {
            if (line.back() != ']')
                return std::nullopt;
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos || section.empty())
            return std::nullopt;
        out[section][line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

// Which whole table the file holds: 'A', 'B', '-' for none yet, '?' for a mix.
char scoresIn(const std::map<std::string, std::map<std::string, std::string>>& ini)
{
    std::string seen;
    for (int i = 0; i < kStoredScores; ++i) {
        const auto s = ini.find("Kill-Score" + std::to_string(i));
        if (s == ini.end()) {
            seen += '-';
            continue;
        }
        const auto final = s->second.find("Final");
        const auto player = s->second.find("Player");
        if (final == s->second.end() || player == s->second.end())
            return '?';
        for (char t : {'A', 'B'})
            if (final->second == std::to_string((t == 'A' ? 1000 : 2000) + i) &&
                player->second == std::string(1, t) + std::to_string(i))
                seen += t;
        if (seen.size() != static_cast<size_t>(i + 1))
            return '?';
    }
    return seen.find_first_not_of(seen[0]) == std::string::npos ? seen[0] : '?';
}

char optionsIn(const std::map<std::string, std::map<std::string, std::string>>& ini)
{
    const auto s = ini.find("Kill-Options");
    if (s == ini.end())
        return '-';
    const std::map<std::string, std::string> tables[2] = {
        {{"Trans", "False"},      {"ShowPic", "True"},
         {"Flicker", "False"},    {"Speed", "30"},
         {"Color", "1"},          {"Picture", "pa"},
         {"PlayMusic", "True"},   {"ControlMode", "0"},
         {"KeyLeft", "65"},       {"KeyRight", "66"},
         {"KeyFire", "67"},       {"KeyShift", "68"},
         {"KeyShield", "69"},     {"KeyPause", "70"},
         {"KeyStop", "71"},       {"SoundEffects", "True"},
         {"MusicVolume", "100"},  {"EffectsVolume", "100"},
         {"PadLeft", "13"},       {"PadRight", "14"},
         {"PadCast", "0"},        {"PadShield", "1 22"},
         {"PadPrevSpell", "9"},   {"PadNextSpell", "10"},
         {"PadPause", "6"},       {"PadStop", "4"},
         {"Zoom", "150"},         {"PauseOnFocusLoss", "True"},
         {"ScreenShake", "True"}, {"Flashes", "False"}},
        {{"Trans", "True"},        {"ShowPic", "False"},
         {"Flicker", "True"},      {"Speed", "40"},
         {"Color", "2"},           {"Picture", "pb"},
         {"PlayMusic", "False"},   {"ControlMode", "1"},
         {"KeyLeft", "70"},        {"KeyRight", "71"},
         {"KeyFire", "72"},        {"KeyShift", "73"},
         {"KeyShield", "74"},      {"KeyPause", "75"},
         {"KeyStop", "76"},        {"SoundEffects", "False"},
         {"MusicVolume", "40"},    {"EffectsVolume", "0"},
         {"PadLeft", "13"},        {"PadRight", "14"},
         {"PadCast", "0"},         {"PadShield", "1 22"},
         {"PadPrevSpell", "9"},    {"PadNextSpell", "10"},
         {"PadPause", "6"},        {"PadStop", "4"},
         {"Zoom", "200"},          {"PauseOnFocusLoss", "False"},
         {"ScreenShake", "False"}, {"Flashes", "True"}}};
    for (int t = 0; t < 2; ++t)
        if (s->second == tables[t])
            return "AB"[t];
    return '?';
}

// Waits up to 20 s for one byte from the child; false when none came.
bool progress(int fd)
{
    pollfd p{fd, POLLIN, 0};
    char c;
    return poll(&p, 1, 20000) == 1 && read(fd, &c, 1) == 1;
}

TEST(KilledSave, LeavesTheOldOrTheNewTableWhole)
{
    TempFolder dir;
    const std::string file = dir.filePath("Killed.ini");
    std::mt19937 pick(2024);
    std::map<char, int> scoresSeen, optionsSeen;
    // At least 40 kills, and more until each table was found whole a few times.
    for (int round = 0; round < 300; ++round) {
        if (round >= 40 && scoresSeen['A'] >= 3 && scoresSeen['B'] >= 3 && optionsSeen['A'] >= 3 &&
            optionsSeen['B'] >= 3)
            break;
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A fresh program that saves until it is killed, reporting each save on the pipe.
            close(pipeFds[0]);
            execl(ZIMBROOL_SETTINGS_SAVER, ZIMBROOL_SETTINGS_SAVER, file.c_str(),
                  std::to_string(pipeFds[1]).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        // Two saves done tell how long one takes on this machine now; the kill lands
        // anywhere within the next three.
        const bool first = progress(pipeFds[0]);
        const auto t0 = std::chrono::steady_clock::now();
        const bool second = first && progress(pipeFds[0]);
        const auto save = std::chrono::steady_clock::now() - t0;
        if (second)
            std::this_thread::sleep_for(std::chrono::nanoseconds(
                std::uniform_int_distribution<int64_t>(0, 3 * save.count())(pick)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(pipeFds[0]);
        ASSERT_TRUE(second) << "the saving process made no progress";
        ASSERT_TRUE(WIFSIGNALED(status));

        const auto ini = parseIni(file);
        ASSERT_TRUE(ini) << "round " << round << ": the file does not parse";
        const char scores = scoresIn(*ini), options = optionsIn(*ini);
        EXPECT_NE(scores, '?') << "round " << round << ": a mixed high-score table";
        EXPECT_NE(options, '?') << "round " << round << ": mixed options";
        ++scoresSeen[scores];
        ++optionsSeen[options];
    }
    // The kills landed at different points of the alternation.
    EXPECT_GE(scoresSeen['A'], 3);
    EXPECT_GE(scoresSeen['B'], 3);
    EXPECT_GE(optionsSeen['A'], 3);
    EXPECT_GE(optionsSeen['B'], 3);
}

} // namespace
} // namespace zb::test

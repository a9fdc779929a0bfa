// The test platform: scripted dialogs and random numbers, and the rig that puts an engine on
// it.
#include "support/fakes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace zb::test {

namespace {
// Removes and returns the oldest scripted answer, or returns the fallback once the script has run
// out. With {false, true} queued and true as fallback, four calls give false, true, true, true.
template <typename T>
T take(std::deque<T>& q, T fallback)
{
    if (q.empty())
        return fallback;
    T v = q.front();
    q.pop_front();
    return v;
}
} // namespace

void ScriptedDialogs::message(const std::string& text, const std::string& title)
{
    messages.push_back({text, title});
}

void ScriptedDialogs::error(const std::string& text, const std::string& title)
{
    messages.push_back({text, title, true});
}

bool ScriptedDialogs::errorOffering(const std::string& text, const std::string& title,
                                    const std::string& offer)
{
    messages.push_back({text, title, true});
    offers.push_back(offer);
    return take(offerAnswers, false);
}

bool ScriptedDialogs::confirm(const std::string& text, const std::string& title)
{
    messages.push_back({text, title});
    return take(confirmAnswers, true);
}

int ScriptedDialogs::choose(const std::string& text, const std::string& title,
                            const std::vector<std::string>&)
{
    messages.push_back({text, title});
    return take(chooseAnswers, 0);
}

std::optional<std::string> ScriptedDialogs::input(const std::string& prompt,
                                                  const std::string& title,
                                                  const std::string& preset)
{
    // The prompt is recorded before the hook runs, so the hook can look at it, and the answer is
    // taken afterwards, so the hook can still queue one. A queued empty optional is returned as it
    // is; only an empty queue gives the preset.
    messages.push_back({prompt, title});
    if (whileInputShown)
        whileInputShown();
    return take(inputAnswers, std::optional<std::string>(preset));
}

std::optional<std::string> ScriptedDialogs::openFile(const std::string& filter,
                                                     const std::string& folder)
{
    fileFilters.push_back(filter);
    fileFolders.push_back(folder);
    return take(fileAnswers, std::optional<std::string>());
}

// Shares the answers and records of openFile, so a test that both opens and saves queues its paths
// in the order of the calls.
std::optional<std::string> ScriptedDialogs::saveFile(const std::string& filter,
                                                     const std::string& folder)
{
    return openFile(filter, folder);
}

std::optional<int32_t> ScriptedDialogs::chooseColor(int32_t)
{
    return take(colorAnswers, std::optional<int32_t>());
}

double ScriptedRandom::next()
{
    // The fallback is drawn before the queue is looked at, so every call advances it. After one
    // queued value, the next call returns the second number of the fixed sequence, not the first.
    return take(queued, fallback.next());
}

// Members are built in the order of their declaration, so the engine comes last and is destroyed
// first, while the doubles it was given still exist. A store passed in is not owned and must
// outlive the rig.
Rig::Rig(const std::string& programFolder, SettingsStore* store)
    : settings(store ? *store : memory),
      engine(makeEngine(
          Services{settings, pictures, launcher, dialogs, random, media, windows, programFolder}))
{
}

void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // Replaces any earlier content. The temporary stream closes at the end of the statement, so
    // the file can be read straight afterwards.
    std::ofstream(path, std::ios::binary) << text;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace zb::test

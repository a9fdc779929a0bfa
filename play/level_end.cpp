// The end of a level or a game (next level, ranking, end panel), and the end and high-score
// panels' buttons.
#include "play/level_end.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "content/setup_panel.h"
#include "core/engine.h"
#include "core/numbers.h"
#include "platform/dialogs.h"
#include "platform/window_host.h"
#include "play/feedback.h"
#include "play/game.h"
#include "play/meters.h"
#include "play/music.h"
#include "play/replay.h"
#include "play/scores.h"
#include "play/spell_list.h"

namespace zb {

namespace {

// What a level advance carries across StartGame.
struct CarriedOver {
    WizardStats wizard;
    GameState game;
    LiveTable<MoneyDrop, kCoinSlots> coins;
    LiveTable<SpellShot, kSpellShotSlots> spells;
    LiveTable<EnemyShot, kEnemyShotSlots> enemyShots;
    int32_t spellsAvailable = 0;
};

void raise(UpDown& u)
{
    if (u.value < u.max)
        ++u.value;
}

void advanceLevel(Engine& e)
{
    const int32_t selected = SelectedSpell(e);
    if (e.setup.diffInc)
        raise(e.setup.diff);
    if (e.setup.wumkinInc)
        raise(e.setup.wumkinLevels);

    // The tables are large: the copy lives on the heap for the length of the advance.
    auto kept = std::make_unique<CarriedOver>();
    kept->wizard = e.wizard;
    kept->game = e.game;
    kept->coins = e.coins;
    kept->spells = e.spells;
    kept->enemyShots = e.enemyShots;
    kept->spellsAvailable = e.spellsAvailable;
    kept->game.difficulty = static_cast<int16_t>(e.setup.diff.value);
    kept->game.level = saturate<int32_t>(static_cast<double>(kept->game.level) + 1);

    StartGame(e);

    e.wizard = kept->wizard;
    e.game = std::move(kept->game);
    e.coins = kept->coins;
    e.spells = kept->spells;
    e.enemyShots = kept->enemyShots;
    e.spellsAvailable = kept->spellsAvailable;

    RefreshSpellList(e);
    if (selected < static_cast<int32_t>(e.lstWeapons.items.size()))
        SelectSpellItem(e, selected);

    ManaMeter(e, 0, '+');
    HealthMeter(e, 0, '+');
}

// The name the player typed for the table; none, or only blanks (a held key's), is
// "Anonymous".
std::string enteredName(const std::optional<std::string>& typed)
{
    constexpr const char* kBlanks = " \t\r\n\v\f";
    const size_t first = typed ? typed->find_first_not_of(kBlanks) : std::string::npos;
    if (first == std::string::npos)
        return "Anonymous";
    return typed->substr(first, typed->find_last_not_of(kBlanks) - first + 1);
}

void endGame(Engine& e, bool won)
{
    e.timPlay.enabled = false;
    // The last frame: the end checks stay quiet while it is drawn.
    e.finalFrame = true;
    FrameTick(e);
    e.finalFrame = false;
    e.game.running = false;
    FinishRecording(e, won);
    e.play.pauseEnabled = false;
    e.play.stopEnabled = false;
    e.play.endingVisible = true;
    e.play.viewVisible = true;
    e.play.newVisible = true;

    const char* plainEnd = won ? "You Are Victorious!" : "You Have Been Defeated!";
    if (e.recording.playback) {
        // A replay shows how the game ended; the tables of scores are the player's own.
        e.play.endingText = e.cheats.cheated ? "CHEATER!!!" : plainEnd;
        e.sv.windows.focusEndPanel();
        PlayTrack(e, won ? MusicKind::Win : MusicKind::Lose);
        return;
    }

    LoadScores(e);
    auto& table = e.highScores;
    int32_t n = kStoredScores;
    if (!e.cheats.cheated) {
        table[kStoredScores] = ScoreEntry{floorToInt32(e.game.score), "", true};
        // Equal scores are not swapped: a new result ranks below stored ones of its score.
        for (int pass = 0; pass < kStoredScores; ++pass)
            for (int j = 0; j < kStoredScores; ++j)
                if (table[j].score < table[j + 1].score)
                    std::swap(table[j], table[j + 1]);
        for (int i = 0; i < kHighScoreSlots; ++i)
            if (table[i].isNew) {
                n = i;
                break;
            }
        // The rows carry their replays as they move; the one pushed off the table drops its.
        DropScoreReplay(e, table[kStoredScores]);
        if (n < kStoredScores && e.recording.finished) {
            table[n].replay = NewScoreReplayName(e);
            e.recording.rankedFile = table[n].replay;
        }
    }

    const bool ranked = n < kStoredScores;
    // A won game that ranks still says it was won.
    e.play.endingText = e.cheats.cheated ? "CHEATER!!!"
                        : !ranked        ? plainEnd
                        : won            ? "You Are Victorious! New High Score!"
                                         : "New High Score!";
    // The end panel tells how this game ended before a box stands over it.
    e.sv.windows.focusEndPanel();
    if (e.cheats.cheated) {
        PlayTrack(e, MusicKind::Lose);
        e.sv.dialogs.message("YOU CHEATER!!! You have been disqualified from the Hall of Fame.",
                             kProgramTitle);
    } else if (!ranked) {
        PlayTrack(e, won ? MusicKind::Win : MusicKind::Lose);
    } else {
        PlayTrack(e, MusicKind::Win);
        table[n].player = enteredName(e.sv.dialogs.input(
            "Congratulations! You have achieved a high score! Please enter your name below:",
            "New High Score", "Anonymous"));
    }

    SaveScores(e);
    LoadScores(e);
}

// The start panel as the player left it: the increments of the last game carry neither into
// the next one's set-up nor into what a change on the panel stores.
void showStartPanel(Engine& e)
{
    HidePanels(e);
    e.play.startVisible = true;
    RestoreSetup(e);
}

void enableMenus(Engine& e)
{
    e.play.scoresMenuEnabled = true;
    e.play.reloadMenuEnabled = true;
    e.play.disCheatMenuEnabled = true;
}

} // namespace

void HideEndPanels(Engine& e)
{
    e.play.endingVisible = false;
    e.play.viewVisible = false;
    e.play.newVisible = false;
}

void EndLevel(Engine& e, bool won)
{
    e.sounds.record(won ? SoundKind::LevelWon : SoundKind::GameLost);
    NoteCheckpoint(e, true);
    // The shake begins with the next level, or under the end panel and the boxes over it.
    const bool shaken = won || e.wizard.health <= 0;
    if (won && (e.setup.diffInc || e.setup.wumkinInc)) {
        advanceLevel(e);
        LevelEndFeedback(e);
    } else {
        if (shaken)
            LevelEndFeedback(e);
        endGame(e, won);
    }
}

void LeaveGame(Engine& e)
{
    e.timPlay.enabled = false;
    e.game.running = false;
    e.play.pauseEnabled = false;
    e.play.pauseCaption = "Pause Game";
    e.play.stopEnabled = false;
    HideEndPanels(e);
    enableMenus(e);
}

void HidePanels(Engine& e)
{
    e.field.picBackVisible = false;
    e.field.picForeVisible = false;
    e.play.startVisible = false;
    e.play.statsVisible = false;
}

void ClearScores(Engine& e)
{
    if (!e.sv.dialogs.confirm("Are you sure you want to clear the high scores?", "Are you sure?"))
        return;
    for (int i = 0; i < kStoredScores; ++i) {
        DropScoreReplay(e, e.highScores[i]);
        e.highScores[i] = ScoreEntry{0, "None", false};
    }
    SaveScores(e);
    LoadScores(e);
}

void PlayerInfo(Engine& e)
{
    const int32_t line = e.play.playerSelected;
    if (line < 0 || line >= static_cast<int32_t>(e.play.players.size()) || line >= kStoredScores)
        return;
    e.play.playerSelected = -1;
    const ScoreEntry& row = e.highScores[line];
    e.sv.dialogs.message("Player " + row.player + " has achieved a rank of " +
                             std::to_string(line + 1) + " with " + std::to_string(row.score) +
                             " points.",
                         "Player Info");
}

void StartNewGameClick(Engine& e)
{
    showStartPanel(e);
    HideEndPanels(e);
    enableMenus(e);
    PlayTrack(e, MusicKind::Menu);
}

void ViewScoresClick(Engine& e)
{
    HidePanels(e);
    e.play.statsVisible = true;
    HideEndPanels(e);
    enableMenus(e);
    PlayTrack(e, MusicKind::Menu);
}

void ScoreOkClick(Engine& e)
{
    showStartPanel(e);
}

void ScoresMenuClick(Engine& e)
{
    HidePanels(e);
    e.play.statsVisible = true;
}

} // namespace zb

// The player's changes to the start panel's set-up: each made by the panel's rule and
// remembered at once for the MOD's next run.
#include "shell/setup_changes.h"

#include "play/game.h"

namespace zb {

void ChangeSetup(Engine& e, const std::function<void(Engine&)>& change)
{
    change(e);
    RememberSetup(e);
}

} // namespace zb

#pragma once
#include <string>

#include "content/items.h"
#include "content/mod_files.h"
#include "core/engine.h"
#include "core/limits.h"
#include "platform/dialogs.h"
#include "platform/window_host.h"

namespace zb {

// Runs an event handler. A MOD that cannot be read ends the program with a report that
// names the failure; nothing is saved.
template <typename Handler>
void RunGuarded(Engine& e, Handler&& handler)
{
    try {
        handler();
    } catch (const UnzipError& missing) {
        e.sv.dialogs.error(missing.what(), kProgramTitle);
        e.sv.windows.endProgram(1);
    } catch (const ReadError& bad) {
        e.sv.dialogs.error(std::string("The MOD cannot be loaded.\n\n") + bad.what(),
                           kProgramTitle);
        e.sv.windows.endProgram(1);
    }
}

} // namespace zb

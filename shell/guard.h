// Running an event handler so that a MOD that cannot be read is reported, not thrown.
#pragma once
#include <string>

#include "content/items.h"
#include "content/mod_files.h"
#include "core/engine.h"
#include "core/limits.h"
#include "platform/dialogs.h"
#include "platform/window_host.h"
#include "shell/install.h"

namespace zb {

// Runs an event handler. A MOD that cannot be read shows a report that names the failure and
// the handler returns false; the windows stay as they are, unless a missing MOD was installed
// from its zip through the unzip message (TellUnzip) and is shown: then true.
template <typename Handler>
bool RunReported(Engine& e, Handler&& handler)
{
    try {
        handler();
        return true;
    } catch (const UnzipError& missing) {
        return TellUnzip(e, missing); // the MOD may be installed from its zip and shown
    } catch (const ReadError& bad) {
        e.sv.dialogs.error(std::string("The MOD cannot be loaded.\n\n") + bad.what(),
                           kProgramTitle);
    }
    return false;
}

// The same, where nothing can go on after the failure: the program ends; nothing is saved.
template <typename Handler>
void RunGuarded(Engine& e, Handler&& handler)
{
    if (!RunReported(e, handler))
        e.sv.windows.endProgram(1);
}

} // namespace zb

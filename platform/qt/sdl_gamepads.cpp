// Game controllers through SDL, with the user's extra mappings added a few at a time.
#include "platform/qt/sdl_gamepads.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iostream>

#include "core/limits.h"
#include "core/pad.h"
#include "platform/files.h"

namespace zb {

// Turns SDL's controller events into a list of PadEvent values, one list for each poll. The
// constructor only reads the mapping text into pending_; each poll first feeds SDL a slice of it,
// then drains SDL's event queue. Controllers opened on arrival are kept in open_ until they are
// unplugged or the object is destroyed. The two trigger states in triggers_ are shared by all
// controllers. When the subsystem does not start, poll returns an empty list and no mapping is
// read.
SdlGamepads::SdlGamepads(const std::string& mappingFile)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available_ || mappingFile.empty() || !isReadableFile(mappingFile, UINTMAX_MAX))
        return;
    // One byte past the limit is asked for, so that a longer file shows itself by its size.
    pending_ = fileHead(mappingFile, kMappingFileBytes + 1);
    if (pending_.size() > kMappingFileBytes) {
        // With no line break within the limit, rfind gives npos, npos + 1 wraps to 0 and nothing
        // is kept.
        pending_.resize(pending_.rfind('\n', kMappingFileBytes - 1) + 1); // whole lines
        std::cerr << "zimbrool: " << mappingFile << " is larger than " << (kMappingFileBytes >> 20)
                  << " MB: only the mappings in its first " << (kMappingFileBytes >> 20)
                  << " MB are read\n";
    }
    mappingsAdded_ = 0;
}

void SdlGamepads::addPendingMappings()
{
    // SDL adds one mapping at a cost that grows with those before it: in batches of lines,
    // for a few milliseconds at a time, on this thread, the one that polls the controllers.
    constexpr auto kSlice = std::chrono::milliseconds(4);
    constexpr int kBatchLines = 64;
    const auto start = std::chrono::steady_clock::now();
    // The clock is read only between batches, so a call can overrun the slice by one batch.
    while (mappingsPending() && std::chrono::steady_clock::now() - start < kSlice) {
        size_t end = pendingAt_;
        for (int k = 0; k < kBatchLines && end < pending_.size(); ++k) {
            const size_t next = pending_.find('\n', end);
            end = next == std::string::npos ? pending_.size() : next + 1;
        }
        // The final 1 makes SDL close the reader, not free the text: pending_ must stay unchanged
        // during the call.
        const int added = SDL_GameControllerAddMappingsFromRW(
            SDL_RWFromConstMem(pending_.data() + pendingAt_, static_cast<int>(end - pendingAt_)),
            1);
        // SDL returns -1 on an error, which must not lower the count.
        mappingsAdded_ += std::max(added, 0);
        pendingAt_ = end;
    }
    // Swapping gives the memory back. pendingAt_ keeps its old value, which is not below the new
    // size 0, so nothing counts as pending.
    if (!mappingsPending())
        std::string().swap(pending_);
}

SdlGamepads::~SdlGamepads()
{
    for (const auto& [id, pad] : open_)
        SDL_GameControllerClose(pad);
    if (available_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<PadEvent> SdlGamepads::poll()
{
    std::vector<PadEvent> events;
    if (!available_)
        return events;
    addPendingMappings();
    // A trigger counts as a button: down past half way.
    const auto trigger = [&](int side, int32_t value) {
        // 16384 is still up and 16385 is down; moving on from 20000 to 25000 adds no second press.
        const bool down = value > 16384;
        if (triggers_[static_cast<size_t>(side)] == down)
            return;
        triggers_[static_cast<size_t>(side)] = down;
        events.push_back(
            {PadEvent::Button, side == 0 ? kPadLeftTrigger : kPadRightTrigger, down ? 1 : 0});
    };
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
        // Here which is a device index, but on removal it is an instance id, hence the id stored
        // beside each pad.
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(ev.cdevice.which))
                open_.emplace_back(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), pad);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // Also sent for plain joysticks, which were never opened here.
            for (auto it = open_.begin(); it != open_.end(); ++it) {
                if (it->first == ev.cdevice.which) {
                    SDL_GameControllerClose(it->second);
                    open_.erase(it);
                    triggers_.assign(2, false);
                    events.push_back({PadEvent::Unplugged, 0, 0});
                    // The erase invalidated the iterator, so the loop must end here.
                    break;
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            events.push_back(
                {PadEvent::Button, ev.cbutton.button, ev.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0});
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                events.push_back({PadEvent::StickX, 0, ev.caxis.value});
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT)
                trigger(0, ev.caxis.value);
            else if (ev.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
                trigger(1, ev.caxis.value);
            break;
        default: break;
        }
    }
    return events;
}

} // namespace zb

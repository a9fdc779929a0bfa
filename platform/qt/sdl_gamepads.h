// Game controllers through SDL, with the user's extra mappings added a few at a time.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/gamepad.h"

struct _SDL_GameController;

namespace zb {

// Game controllers through SDL's game-controller API, with SDL's own mapping database and,
// when the file exists, the user's extra mappings. Controllers may come and go at any time.
class SdlGamepads : public Gamepads {
public:
    explicit SdlGamepads(const std::string& mappingFile = {});
    ~SdlGamepads() override;
    std::vector<PadEvent> poll() override;
    bool available() const { return available_; }
    // Mappings taken from the user's file so far; -1 when it could not be read.
    int mappingsAdded() const { return mappingsAdded_; }
    // Whether lines of the user's file wait to be added: a few at each poll, so that a long
    // file neither holds back the first window nor stalls one later.
    bool mappingsPending() const { return pendingAt_ < pending_.size(); }

private:
    void addPendingMappings();

    bool available_ = false;
    int mappingsAdded_ = -1;
    std::string pending_; // whole lines of the user's file, from pendingAt_ on not yet added
    size_t pendingAt_ = 0;
    std::vector<std::pair<int32_t, _SDL_GameController*>> open_; // by joystick instance id
    std::vector<bool> triggers_ = std::vector<bool>(2, false);
};

} // namespace zb

#pragma once
#include <string>

namespace zb {

// Plays one music file at a time.
class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;
    virtual void close() = 0;
    // false when the file cannot be opened; playing it then does nothing.
    virtual bool open(const std::string& path) = 0;
    virtual void play() = 0;
    virtual bool playing() const = 0;
};

} // namespace zb

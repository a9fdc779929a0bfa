// The window host service: what the rules ask of the windows themselves.
#pragma once
#include <string>

namespace zb {

// What the rules ask of the windows themselves.
class WindowHost {
public:
    virtual ~WindowHost() = default;
    virtual void showSelector() = 0;
    virtual void hideSelector() = 0;
    virtual void showPlayWindow() = 0;
    virtual void hidePlayWindow() = 0;
    virtual void minimizePlayWindow() = 0;
    virtual void showSpriteWindow() = 0;
    virtual void focusKeyBox() = 0;
    // The end panel takes the keys, so none reaches the finished game.
    virtual void focusEndPanel() = 0;
    // Ends the program at once, without saving anything.
    virtual void endProgram(int exitCode) = 0;
};

} // namespace zb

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
    // After a MOD load: remembers frmPlay's size for the layout (formWidth, formHeight,
    // resizing false) and shrinks the window to the screen where it is larger.
    virtual void fitPlayWindow() {}
    // Ends the program at once, without saving anything.
    virtual void endProgram(int exitCode) = 0;
};

} // namespace zb

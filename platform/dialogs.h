// The dialogs service: every modal box and file or colour chooser the rules open.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zb {

// Every modal moment goes through here so tests can answer it.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // OK only.
    virtual void message(const std::string& text, const std::string& title) = 0;
    // OK only, marked as an error: something failed.
    virtual void error(const std::string& text, const std::string& title) = 0;
    // The same with a button of its own beside OK, offering a way out; true when it was pressed.
    virtual bool errorOffering(const std::string& text, const std::string& title,
                               const std::string& offer) = 0;
    // OK and Cancel; true for OK.
    virtual bool confirm(const std::string& text, const std::string& title) = 0;
    // One button per choice; the index of the one pressed, -1 when the box was closed.
    virtual int choose(const std::string& text, const std::string& title,
                       const std::vector<std::string>& choices) = 0;
    // nullopt when cancelled.
    virtual std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                             const std::string& preset) = 0;
    // filter in the form "Description|*.ext"; nullopt when cancelled.
    virtual std::optional<std::string> openFile(const std::string& filter,
                                                const std::string& initialFolder) = 0;
    virtual std::optional<std::string> saveFile(const std::string& filter,
                                                const std::string& initialFolder) = 0;
    // Colours as red + 256 x green + 65536 x blue.
    virtual std::optional<int32_t> chooseColor(int32_t initial) = 0;
};

} // namespace zb

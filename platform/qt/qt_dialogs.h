// The modal boxes on the desktop: messages, questions, a line of text, files and colours.
#pragma once
#include <QString>
#include <functional>
#include <vector>

#include "platform/dialogs.h"

class QWidget;

namespace zb {

// Real modal boxes, each over the window the parent function names when it opens.
class QtDialogs : public Dialogs {
public:
    void setParent(std::function<QWidget*()> parent) { parent_ = std::move(parent); }
    void message(const std::string& text, const std::string& title) override;
    void error(const std::string& text, const std::string& title) override;
    bool errorOffering(const std::string& text, const std::string& title,
                       const std::string& offer) override;
    bool confirm(const std::string& text, const std::string& title) override;
    int choose(const std::string& text, const std::string& title,
               const std::vector<std::string>& choices) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& preset) override;
    std::optional<std::string> openFile(const std::string& filter,
                                        const std::string& initialFolder) override;
    std::optional<std::string> saveFile(const std::string& filter,
                                        const std::string& initialFolder) override;
    std::optional<int32_t> chooseColor(int32_t initial) override;

private:
    QWidget* parent() const { return parent_ ? parent_() : nullptr; }
    std::function<QWidget*()> parent_;
};

// "Description|*.ext" to Qt's "Description (*.ext)".
QString qtFileFilter(const std::string& filter);

} // namespace zb

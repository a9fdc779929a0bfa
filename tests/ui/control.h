// Finding a window's control by its object name.
#pragma once
#include <QWidget>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace zb::test {

// The one control of a window with this object name, as the layout table and the player know
// it; the controls of a window it owns (the options dialog belongs to the play window) are not
// its own. No control, or several, fails the test.
template <typename T>
T* control(const QWidget& window, const char* name)
{
    QList<T*> found = window.findChildren<T*>(name);
    if constexpr (std::is_base_of_v<QWidget, T>)
        found.removeIf([&](T* c) { return c->window() != &window; });
    if (found.size() != 1)
        throw std::runtime_error(std::to_string(found.size()) + " controls named " + name);
    return found.front();
}

} // namespace zb::test

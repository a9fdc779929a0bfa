// The main window's layout at its zoom: the window's size from the layout model and the zoom,
// kept on the screen, and every control placed, scaled and centred below the menu bar.
#pragma once
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

#include "present/zoom.h"

class QMainWindow;
class QWidget;

namespace zb {

struct ControlPlace;
struct Engine;
struct PlayWindow;

// Places the main window and its controls as the layout model and the zoom say.
class ZoomedLayout {
public:
    // `placed` runs after the controls are placed (what depends on their boxes' sizes);
    // `refit` runs once the event loop is free after the window system gave the window a
    // frame other than the one the layout counted on.
    ZoomedLayout(Engine& engine, QMainWindow& window, QWidget& client, std::function<void()> placed,
                 std::function<void()> refit);

    // A resize pass ran or the zoom changed since the layout was last applied.
    bool moved() const;
    // Sizes the window as the layout model and the zoom say, and places every control.
    void apply();
    // Places every control, scaled and centred in the window's area below the menu bar.
    void place();
    // The window in its normal state, frame and menu bar included, inside the screen's
    // available area; a frame the window system gave it since counts against the zoom.
    void keepOnScreen();
    // A control's box in the window: its layout place, scaled and centred as shown.
    QRect placedRect(const ControlPlace& c) const;
    // The area below the menu bar, where the controls are placed, in twips of the layout (what
    // the window shows, unzoomed).
    QSize clientTwips() const;
    // What the window system's frame and the menu bar add around that area, in twips.
    QSize decorationTwips() const;

private:
    static void placesOf(const PlayWindow& p, std::vector<double>& places);
    int menuHeight() const;
    // The area the layout model lays out, in pixels.
    QSize laidOutSize() const;
    void scaleFonts(double scale);

    Engine& engine_;
    QMainWindow& window_;
    QWidget& client_;
    std::function<void()> placed_;
    std::function<void()> refit_;
    std::vector<double> laidOut_;        // the places apply last showed
    mutable std::vector<double> places_; // the places now, to compare with those
    Presentation shown_;                 // how the layout is scaled and placed in the window
    double fontScale_ = 1;
};

} // namespace zb

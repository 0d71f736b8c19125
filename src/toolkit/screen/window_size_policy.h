// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

#include <optional>

namespace toolkit {

// The size a window of a page keeps, and where it goes, as one small state that anyone can read.
// The window is at the page's natural size until the player gives it a size of their own, and
// from then on keeps that. It lies inside its screen's room for windows (the available area, with
// the window's frame around it) whenever that can be known: it moves in when the room changes
// under it, and shrinks in the same shape only when it must. The window manager places it; the
// program moves it only where the place it was given lies outside that room.
//
// Every rule takes what the window knows now (its content's rectangle, its frame, the available
// area, an empty rectangle where there is none to keep inside) and answers where the content
// goes; none of them touches a window, so each can be checked on its own.
class WindowSizePolicy
{
public:
    enum class Sizing {
        // Follows the page's natural size: when the text size or the display's scale changes,
        // and when it comes back from maximised or full screen.
        Natural,
        // The player gave it a size, which it keeps.
        ByPlayer,
    };

    Sizing sizing() const { return m_sizing; }
    bool isSizedByPlayer() const { return m_sizing == Sizing::ByPlayer; }
    // What the window would be if nothing held it back: the natural size, or the player's own.
    QSize wanted(QSize natural) const;

    // The window asks for size itself; a resize to it is not the player's.
    void asked(QSize size);
    // The window was resized to size while neither maximised, full screen nor minimised, at the
    // density ratio (device pixels per pixel). A size the window did not ask for is the
    // player's, unless the density changed with it: a new display scale resizes the window in
    // its pixels without the player. Returns whether it was the player's.
    bool resized(QSize size, qreal ratio);
    // The density ratio at the last resize; 0 before the first.
    qreal ratio() const { return m_ratio; }

    // Before the first frame: the size only, where given is empty (the window manager places the
    // window), and given moved the least it must where it lies outside available.
    struct Placement
    {
        QSize size;
        std::optional<QPoint> position;
    };
    Placement beforeFirstFrame(QSize natural, std::optional<QRect> given, QMargins frame,
                               QRect available) const;
    // The natural size, or the display's scale, changed, or the window came back from maximised
    // or full screen: where a window at its natural size goes; none for one the player sized.
    std::optional<QRect> follow(QSize natural, QRect current, QMargins frame,
                                QRect available) const;
    // The available area changed under the window (a panel that grows, a smaller resolution):
    // moved inside, its wanted size again where that fits, shrunk only as far as it must.
    QRect keepInside(QSize natural, QRect current, QMargins frame, QRect available) const;
    // The window now lies on another screen, perhaps still dragged there by the player: left
    // where it is unless it is too big for that screen's available area.
    std::optional<QRect> landedOn(QSize natural, QRect current, QMargins frame,
                                  QRect available) const;

private:
    Sizing m_sizing = Sizing::Natural;
    QSize m_playerSize;
    // The last two sizes asked for: the window manager may still answer the one before the last.
    QSize m_asked;
    QSize m_askedBefore;
    qreal m_ratio = 0;
};

} // namespace toolkit

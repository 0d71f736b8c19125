// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QPointF>
#include <QRect>
#include <QSize>

#include <array>
#include <optional>

namespace toolkit {

// The size a window of a page keeps, and where it goes, as one small state that anyone can read.
// The window is at the page's natural size until the player gives it a size of their own, and
// from then on keeps that. It lies inside its screen's room for windows (the available area, with
// the window's frame around it) whenever that can be known: it moves in when the room changes
// under it, and shrinks in the same shape only when it must. The window manager places it; the
// program moves it only where the place it was given lies outside that room.
//
// The window's states and what each event does in each, one rule a pair:
//
//   event \ state       natural size         sized by the player   maximised, full screen,
//                                                                   minimised
//   text size, display  the natural size of  keeps its size         nothing now; the rule of
//   scale (follow)      now, corner kept     (in the page's pixels) "restored" on the way back
//   room for windows    moved inside, shrunk only as far as it must  nothing now
//   (keepInside)
//   another screen      left where it is unless too big for it       nothing now
//   (landedOn)
//   colours             nothing, unless the natural size changes with them (then: text size)
//   restored by the     goes back to its own normal place (normalPlace) with the size it wants
//   window manager or   now: the natural size of now, or the player's; never a rectangle from
//   F11 (restored)      the state it leaves, moved only to stay inside
//
// Tiling by the window manager (a window maximised along one side only) counts as maximised: its
// size is not the player's, and untiled, the window goes back as from maximised. No rule resizes
// in answer to its own resize: one event asks for one geometry at most.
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

    // The window asks for size itself, at the density ratio (device pixels per pixel); a resize
    // to it is not the player's.
    void asked(QSize size, qreal ratio);
    // The window was resized to size while in its normal state, at the density ratio. A size the
    // window did not ask for is the player's, unless the density changed with it: a new display
    // scale resizes the window in its pixels without the player. Sizes are compared in the
    // screen's pixels: after a new scale the window manager may still answer a size asked for at
    // the old one. Returns whether it was the player's.
    bool resized(QSize size, qreal ratio);
    // The window's corner now lies at corner in its normal state, where the player or the window
    // manager put it, on a screen whose corner is origin, at the density ratio: the place it goes
    // back to from maximised, tiled, full screen or minimised. Kept in the screen's pixels, where
    // the window manager keeps it when the display's scale changes meanwhile.
    void placed(QPoint corner, QPoint origin, qreal ratio);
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
    // The natural size, or the display's scale, changed: where the window goes, its corner kept
    // (current is the window as it is on the screen now), at the natural size of now or the
    // player's size in the page's pixels, moved inside available only as far as it must.
    std::optional<QRect> follow(QSize natural, QRect current, QMargins frame,
                                QRect available) const;
    // The available area changed under the window (a panel that grows, a smaller resolution):
    // moved inside, its wanted size again where that fits, shrunk only as far as it must.
    QRect keepInside(QSize natural, QRect current, QMargins frame, QRect available) const;
    // The window now lies on another screen, perhaps still dragged there by the player: left
    // where it is unless it is too big for that screen's available area.
    std::optional<QRect> landedOn(QSize natural, QRect current, QMargins frame,
                                  QRect available) const;

    // The window came back to its normal state from maximised, tiled, full screen or minimised,
    // on a screen whose corner is origin, at the density ratio: its normal place, with the size it
    // wants now, moved inside available only as far as it must. None before the window had a
    // normal place.
    std::optional<QRect> restored(QSize natural, QMargins frame, QRect available, QPoint origin,
                                  qreal ratio) const;

private:
    Sizing m_sizing = Sizing::Natural;
    QSize m_playerSize;
    // The last sizes asked for, in the screen's pixels, the latest first: the window manager may
    // still answer one before the last, and a new display scale or the repaint at one asks for
    // up to three at once.
    std::array<QSize, 4> m_asked;
    // The normal place's corner from the screen's, in the screen's pixels.
    std::optional<QPointF> m_normalCorner;
    qreal m_ratio = 0;
};

} // namespace toolkit

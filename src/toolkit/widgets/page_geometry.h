// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/widgets/page_scale.h"

#include <algorithm>

namespace toolkit {

// Everything a shown page's lengths depend on besides its description: the factor the page is
// shown at and the player's text size. The page frame owns the one in use; its widgets read their
// sizes, fonts, lines and offsets from it, and the layout measures the page at others (its natural
// size is the page at scale 1) without touching the widgets.
struct PageGeometry
{
    // 1 at the page's natural size.
    qreal scale = 1;
    // Texts and labels are this much larger than described, on top of scale; shapes are not.
    qreal textScale = 1;

    // A described length (an offset, a gap, a size) in the widgets' pixels.
    int length(int described) const { return scaled(described, scale); }
    QSize size(QSize described) const { return scaled(described, scale); }
    // A line's width or a corner's radius, unrounded.
    qreal line(qreal described) const { return described * scale; }
    // A described text size in pixels, at least one.
    int textPixels(int described) const
    {
        return std::max(1, scaled(described, scale * textScale));
    }

    // The same page at scale 1.
    PageGeometry natural() const { return {1, textScale}; }
    // The same page with its texts at their described size.
    PageGeometry describedText() const { return {scale, 1}; }

    friend bool operator==(const PageGeometry &, const PageGeometry &) = default;
};

// What widgets read until a frame gives them its own.
inline constexpr PageGeometry naturalGeometry{};

} // namespace toolkit

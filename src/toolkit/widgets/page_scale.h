// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

namespace toolkit {

// A page is laid out at its natural size and shown scaled by one factor: the largest at which
// the whole page fits into available, up or down. Exactly 1 when available is the natural size.
qreal pageScale(QSize natural, QSize available);

// A length of the page's natural layout at scale, in the widgets' pixels.
inline int scaled(int length, qreal scale)
{
    return scale == 1 ? length : qRound(length * scale);
}
inline QSize scaled(QSize size, qreal scale)
{
    return {scaled(size.width(), scale), scaled(size.height(), scale)};
}

// Where a window whose content is natural opens on a screen whose room for windows is available,
// with frame around its content: the natural size when that fits with its frame, otherwise the
// largest size of the same shape that does. The content's rectangle keeps current's place when
// the frame fits there whole, and otherwise moves the least it must to lie inside available.
QRect fitWindow(QSize natural, QRect current, QMargins frame, QRect available);

} // namespace toolkit

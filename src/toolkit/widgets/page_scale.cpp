// SPDX-License-Identifier: MIT
#include "toolkit/widgets/page_scale.h"

#include <algorithm>

namespace toolkit {

qreal pageScale(QSize natural, QSize available)
{
    if (natural.isEmpty() || available.isEmpty())
        return 1;
    return std::min(qreal(available.width()) / natural.width(),
                    qreal(available.height()) / natural.height());
}

QRect fitWindow(QSize natural, QRect current, QMargins frame, QRect available)
{
    const QSize room = available.marginsRemoved(frame).size();
    QSize size = natural;
    if (!room.isEmpty() && (natural.width() > room.width() || natural.height() > room.height()))
        size = natural.scaled(room, Qt::KeepAspectRatio);
    QRect framed = QRect(current.topLeft(), size).marginsAdded(frame);
    // Moved in from whichever edges it crosses; the top-left edges win on a screen too small.
    framed.moveRight(std::min(framed.right(), available.right()));
    framed.moveBottom(std::min(framed.bottom(), available.bottom()));
    framed.moveLeft(std::max(framed.left(), available.left()));
    framed.moveTop(std::max(framed.top(), available.top()));
    return framed.marginsRemoved(frame);
}

} // namespace toolkit

// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/widgets/page_geometry.h"

#include <QRect>
#include <QSize>

#include <limits>

class QWidget;

namespace toolkit {

// A widget of a shown page, as its container lays it out. One measure answers both questions a
// layout asks, so the page's natural size and the places of its widgets cannot disagree: how large
// the widget is at a geometry (the natural one, or one being tried while the page is fitted), and,
// at the page's current geometry, the size it is placed at.
class PageItem
{
public:
    // Offered as width where nothing bounds it: texts take the room of their longest line.
    static constexpr int unbounded = std::numeric_limits<int>::max() / 4;

    explicit PageItem(QWidget *self)
        : m_self(self)
    {
    }
    virtual ~PageItem();
    PageItem(const PageItem &) = delete;
    PageItem &operator=(const PageItem &) = delete;

    QWidget *widget() const { return m_self; }

    // Its size at geometry when given at most width (a text wraps to fit it where it may; a
    // width too small for the rest is exceeded).
    virtual QSize measure(const PageGeometry &geometry, int width) const = 0;
    // Puts it at rect (in its parent's coordinates) at the page's current geometry; a container
    // places its children too.
    virtual void place(const QRect &rect);

    // The page's current geometry: the frame's, which must outlive the item.
    const PageGeometry &pageGeometry() const { return *m_geometry; }
    void setPageGeometry(const PageGeometry *geometry) { m_geometry = geometry; }

private:
    QWidget *m_self;
    const PageGeometry *m_geometry = &naturalGeometry;
};

} // namespace toolkit

// SPDX-License-Identifier: MIT
#include "toolkit/widgets/layout.h"

#include <QEvent>
#include <QVarLengthArray>

#include <algorithm>

namespace toolkit {
namespace {

QSize reach(QPoint offset, bool centred, QSize size)
{
    return {centred ? size.width() : offset.x() + size.width(), offset.y() + size.height()};
}

// What a container's arrange does with each child's place: nothing when it only measures, or
// putting the child there.
void measureOnly(PageItem *, const QRect &) { }
void placeChild(PageItem *child, const QRect &at)
{
    child->place(at);
}

} // namespace

Stack::Stack(QWidget *parent)
    : QWidget(parent)
    , PageItem(this)
{
}

void Stack::add(PageItem *child, const Element &placement)
{
    child->widget()->raise();
    m_placements.push_back({child, {}, false, false});
    setPlacement(m_placements.size() - 1, placement);
}

void Stack::setPlacement(std::size_t index, const Element &placement)
{
    Placement &kept = m_placements.at(index);
    kept.offset = placement.offset;
    kept.centred = placement.centred;
    kept.keepsBelowPrevious = placement.keepsBelowPrevious;
}

template<typename Place>
QSize Stack::arrange(const PageGeometry &geometry, int width, Place &&place) const
{
    const bool bounded = width < unbounded;
    const QSize margins = geometry.size(margin);
    QSize extent(0, 0);
    // How much taller than described the child before is, for one that keeps below it.
    int grown = 0;
    for (std::size_t i = 0; i < m_placements.size(); ++i) {
        const Placement &placement = m_placements[i];
        QPoint at(geometry.length(placement.offset.x()), geometry.length(placement.offset.y()));
        int offered = unbounded;
        if (bounded)
            offered = std::max(0,
                               placement.centred ? width - 2 * margins.width()
                                                 : width - at.x() - margins.width());
        const QSize size = placement.child->measure(geometry, offered);
        if (placement.keepsBelowPrevious)
            at.ry() += grown;
        if (i + 1 < m_placements.size() && m_placements[i + 1].keepsBelowPrevious)
            grown = std::max(
                0,
                size.height()
                    - placement.child->measure(geometry.describedText(), offered).height());
        if (placement.centred)
            at.setX((width - size.width()) / 2);
        extent = extent.expandedTo(reach(at, placement.centred, size));
        place(placement.child, QRect(at, size));
    }
    return extent + 2 * margins;
}

QSize Stack::measure(const PageGeometry &geometry, int width) const
{
    return arrange(geometry, width, measureOnly);
}

void Stack::place(const QRect &rect)
{
    setGeometry(rect);
    arrange(pageGeometry(), rect.width(), placeChild);
}

Evenly::Evenly(QWidget *parent)
    : QWidget(parent)
    , PageItem(this)
{
}

void Evenly::add(PageItem *child)
{
    m_children.push_back(child);
}

template<typename Place>
QSize Evenly::arrange(const PageGeometry &geometry, QSize room, Place &&place) const
{
    QVarLengthArray<QSize, 8> sizes;
    QSize all(0, 0);
    for (const PageItem *child : m_children) {
        sizes.push_back(child->measure(geometry, room.width()));
        all = QSize(std::max(all.width(), sizes.back().width()),
                    all.height() + sizes.back().height());
    }
    // The height beyond the children's own goes in equal parts above, between and below them;
    // measured, there is none.
    const int spare = std::max(0, room.height() - all.height());
    const int parts = int(m_children.size()) + 1;
    int above = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int top = above + spare * int(i + 1) / parts;
        place(m_children[std::size_t(i)],
              QRect(QPoint((room.width() - sizes[i].width()) / 2, top), sizes[i]));
        above += sizes[i].height();
    }
    return all;
}

QSize Evenly::measure(const PageGeometry &geometry, int width) const
{
    return arrange(geometry, QSize(width, 0), measureOnly);
}

void Evenly::place(const QRect &rect)
{
    setGeometry(rect);
    arrange(pageGeometry(), rect.size(), placeChild);
}

Column::Column(QWidget *parent)
    : QWidget(parent)
    , PageItem(this)
{
}

void Column::addGap(int height)
{
    m_entries.push_back({height, {}, false});
}

void Column::addRow(const std::vector<PageItem *> &children)
{
    m_entries.push_back({0, children, true});
}

void Column::addCentred(PageItem *child)
{
    m_entries.push_back({0, {child}, false});
}

template<typename Place>
QSize Column::arrange(const PageGeometry &geometry, int width, Place &&place) const
{
    int top = 0;
    int widest = 0;
    for (const Entry &entry : m_entries) {
        if (entry.items.empty()) {
            top += geometry.length(entry.gap);
        } else if (entry.row) {
            std::vector<QSize> sizes;
            QSize row(0, 0);
            for (const PageItem *item : entry.items) {
                sizes.push_back(item->measure(geometry, PageItem::unbounded));
                row = QSize(row.width() + sizes.back().width(),
                            std::max(row.height(), sizes.back().height()));
            }
            int left = (width - row.width()) / 2;
            for (std::size_t i = 0; i < entry.items.size(); ++i) {
                place(entry.items[i], QRect(QPoint(left, top), sizes[i]));
                left += sizes[i].width();
            }
            widest = std::max(widest, row.width());
            top += row.height();
        } else {
            const QSize size = entry.items.front()->measure(geometry, width);
            place(entry.items.front(), QRect(QPoint((width - size.width()) / 2, top), size));
            widest = std::max(widest, size.width());
            top += size.height();
        }
    }
    return {widest, top};
}

QSize Column::measure(const PageGeometry &geometry, int width) const
{
    return arrange(geometry, width, measureOnly);
}

void Column::place(const QRect &rect)
{
    setGeometry(rect);
    arrange(pageGeometry(), rect.width(), placeChild);
    maskToChildren();
}

bool Column::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show)
        maskToChildren();
    return handled;
}

void Column::maskToChildren()
{
    QRegion children;
    for (const QObject *object : this->children()) {
        if (const auto *child = qobject_cast<const QWidget *>(object); child && !child->isHidden())
            children += child->geometry();
    }
    setMask(children);
}

} // namespace toolkit

// SPDX-License-Identifier: MIT
#include "toolkit/screen/window_size_policy.h"

#include "toolkit/widgets/page_scale.h"

#include <QtMath>

#include <algorithm>
#include <cstdlib>

namespace toolkit {
namespace {

// Where wanted goes from current: inside available when there is one to keep inside.
QRect fitted(QSize wanted, QRect current, QMargins frame, QRect available)
{
    if (available.isEmpty())
        return QRect(current.topLeft(), wanted);
    return fitWindow(wanted, current, frame, available);
}

QSize inScreenPixels(QSize size, qreal ratio)
{
    return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

} // namespace

QSize WindowSizePolicy::wanted(QSize natural) const
{
    return m_sizing == Sizing::ByPlayer && m_playerSize.isValid() ? m_playerSize : natural;
}

void WindowSizePolicy::asked(QSize size, qreal ratio)
{
    size = inScreenPixels(size, ratio);
    if (size == m_asked.front())
        return;
    std::move_backward(m_asked.begin(), m_asked.end() - 1, m_asked.end());
    m_asked.front() = size;
}

bool WindowSizePolicy::resized(QSize size, qreal ratio)
{
    const bool newDensity = m_ratio != 0 && ratio != m_ratio;
    m_ratio = ratio;
    const QSize shown = inScreenPixels(size, ratio);
    // Within a pixel of the page: a size given in the page's pixels at a fractional scale comes
    // back rounded either way.
    const int slack = qCeil(ratio);
    const auto near = [&](QSize asked) {
        return std::abs(asked.width() - shown.width()) <= slack
            && std::abs(asked.height() - shown.height()) <= slack;
    };
    if (newDensity || std::any_of(m_asked.begin(), m_asked.end(), near))
        return false;
    m_sizing = Sizing::ByPlayer;
    m_playerSize = size;
    return true;
}

WindowSizePolicy::Placement WindowSizePolicy::beforeFirstFrame(QSize natural,
                                                               std::optional<QRect> given,
                                                               QMargins frame,
                                                               QRect available) const
{
    const QRect current = given.value_or(QRect(available.topLeft(), wanted(natural)));
    const QRect place = fitted(wanted(natural), current, frame, available);
    Placement placement{place.size(), std::nullopt};
    if (given && place.topLeft() != given->topLeft())
        placement.position = place.topLeft();
    return placement;
}

std::optional<QRect> WindowSizePolicy::follow(QSize natural, QRect current, QMargins frame,
                                              QRect available) const
{
    if (natural.isEmpty())
        return std::nullopt;
    return fitted(wanted(natural), current, frame, available);
}

QRect WindowSizePolicy::keepInside(QSize natural, QRect current, QMargins frame,
                                   QRect available) const
{
    return fitted(wanted(natural), current, frame, available);
}

std::optional<QRect> WindowSizePolicy::landedOn(QSize natural, QRect current, QMargins frame,
                                                QRect available) const
{
    const QSize framed = current.marginsAdded(frame).size();
    if (available.isEmpty()
        || (framed.width() <= available.width() && framed.height() <= available.height()))
        return std::nullopt;
    return fitted(wanted(natural), current, frame, available);
}

void WindowSizePolicy::placed(QPoint corner, QPoint origin, qreal ratio)
{
    m_normalCorner = QPointF(corner - origin) * ratio;
}

std::optional<QRect> WindowSizePolicy::restored(QSize natural, QMargins frame, QRect available,
                                                QPoint origin, qreal ratio) const
{
    if (!m_normalCorner)
        return std::nullopt;
    const QPoint corner = origin + (*m_normalCorner / ratio).toPoint();
    return fitted(wanted(natural), QRect(corner, wanted(natural)), frame, available);
}

} // namespace toolkit

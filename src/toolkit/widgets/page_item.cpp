// SPDX-License-Identifier: MIT
#include "toolkit/widgets/page_item.h"

#include <QWidget>

namespace toolkit {

PageItem::~PageItem() = default;

void PageItem::place(const QRect &rect)
{
    m_self->setGeometry(rect);
}

} // namespace toolkit

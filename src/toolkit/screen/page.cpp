// SPDX-License-Identifier: MIT
#include "toolkit/screen/page.h"

namespace toolkit {

FrameKey::FrameKey()
    : m_slot(std::make_shared<Slot>())
{
}

PageFrame *FrameKey::currentFrame() const
{
    return m_slot->frame;
}

PageState::~PageState() = default;

void PageState::requestRedraw()
{
    if (m_redrawPending)
        return;
    m_redrawPending = true;
    if (m_scheduleRebuild)
        m_scheduleRebuild();
}

StatefulPage::~StatefulPage() = default;

} // namespace toolkit

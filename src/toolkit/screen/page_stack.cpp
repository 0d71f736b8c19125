// SPDX-License-Identifier: MIT
#include "toolkit/screen/page_stack.h"

#include "toolkit/screen/page_frame.h"
#include "toolkit/widgets/tool_tip.h"

#include <QStackedLayout>

#include <stdexcept>

namespace toolkit {

// Keeps a window's pages and shows the top one in a single PageFrame. A push makes the page and
// its state, appends them to m_pages and has show swap in a new frame, which rebuild then fills
// from the state's description. When a state asks for a redraw, its callback queues rebuild for
// the page's index. Pages are only appended, so an index, once given, keeps naming the same page.
struct PageStack::Page
{
    std::unique_ptr<StatefulPage> page;
    std::unique_ptr<PageState> state;
    bool sideMenuOpen = false;
};

PageStack::PageStack(RouteTable routes, QWidget *host)
    : QObject(host)
    , m_routes(std::move(routes))
    , m_layout(new QStackedLayout(host))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

PageStack::~PageStack() = default;

void PageStack::push(const QString &route)
{
    const auto found = m_routes.find(route);
    if (found == m_routes.end())
        throw std::invalid_argument("no route named \"" + route.toStdString() + "\"");

    const std::size_t index = m_pages.size();
    auto page = std::make_unique<Page>();
    // The context carries the index the page is about to take. Nothing joins m_pages until both
    // page and state are made, so a throw from either leaves the stack as it was.
    page->page = found->second(PageContext{this, index, m_appearance});
    page->state = page->page->createState();
    // Queued, so the rebuild runs from the event loop and not inside the handler that asked for
    // it. Qt drops the call if the stack is destroyed first.
    page->state->m_scheduleRebuild = [this, index] {
        QMetaObject::invokeMethod(
            this, [this, index] { rebuild(index); }, Qt::QueuedConnection);
    };
    m_pages.push_back(std::move(page));
    show(index);
}

void PageStack::openRoute(const PageContext &from, const QString &route)
{
    if (from.stack != this || from.index >= m_pages.size())
        throw std::invalid_argument("openRoute: the page context names no page of this stack");
    push(route);
}

PageState &PageStack::state(std::size_t index) const
{
    return *m_pages.at(index)->state;
}

bool PageStack::isSideMenuOpen(std::size_t index) const
{
    return m_pages.at(index)->sideMenuOpen;
}

PageFrame *PageStack::topFrame() const
{
    return m_frame;
}

void PageStack::setAppearance(const Appearance &appearance)
{
    if (appearance == m_appearance)
        return;
    m_appearance = appearance;
    setToolTipTextScale(appearance.textScale);
    if (m_frame) {
        m_frame->setAnimated(appearance.animations);
        m_frame->setTextScale(appearance.textScale);
    }
    refresh();
}

void PageStack::refresh()
{
    // Called from outside any handler (a signal of the system's settings), so the rebuild may
    // run at once: the change shows in the next frame.
    if (!m_pages.empty())
        rebuild(m_pages.size() - 1);
}

void PageStack::show(std::size_t index)
{
    if (m_frame) {
        // The press that led here may still be running inside the old frame: it goes later.
        m_layout->removeWidget(m_frame);
        m_frame->retire();
        m_frame->deleteLater();
    }

    Page *page = m_pages[index].get();
    // The callback can hold a plain pointer because m_pages keeps each Page by unique_ptr: when
    // the vector grows, the pages stay where they are.
    m_frame = new PageFrame(page->sideMenuOpen, [page](bool open) { page->sideMenuOpen = open; });
    m_frame->setAnimated(m_appearance.animations);
    m_frame->setTextScale(m_appearance.textScale);
    m_layout->addWidget(m_frame);
    m_layout->setCurrentWidget(m_frame);
    m_frame->setFocus(Qt::OtherFocusReason);
    rebuild(index);
}

void PageStack::rebuild(std::size_t index)
{
    PageState &state = *m_pages[index]->state;
    // Cleared ahead of the early return, so a covered page is not left marked as pending. With
    // three pages, rebuild(1) clears the mark and stops, as 1 + 1 is not 3.
    state.m_redrawPending = false;
    if (index + 1 != m_pages.size() || !m_frame)
        return;
    FrameContent content = state.build(PageContext{this, index, m_appearance});
    const ToolTipLook toolTips = content.toolTipLook;
    m_frame->setContent(std::move(content));
    // Qt keeps one tooltip look for the whole application: the shown page's.
    setToolTipColors(toolTips.background, toolTips.text);
}

void openRoute(const PageContext &context, const QString &route)
{
    if (!context.stack)
        throw std::invalid_argument("openRoute: the page context names no page stack");
    context.stack->openRoute(context, route);
}

} // namespace toolkit

// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/element.h"
#include "toolkit/desktop/appearance.h"

#include <QKeySequence>

#include <cstddef>
#include <functional>
#include <memory>

namespace toolkit {

class PageFrame;
class PageStack;

// Names a page's own place on a page stack. Screen-building code receives it and hands it on to
// openRoute; it stays valid for as long as the stack lives, since pages are never removed.
// It also carries the system's appearance settings that the screen is to be described in.
struct PageContext
{
    PageStack *stack = nullptr;
    std::size_t index = 0;
    Appearance appearance{};
};

// A handle that finds the page frame built with it. Copies share the handle.
class FrameKey
{
public:
    FrameKey();

    // The frame that carries this key now, or nullptr while none does (its page is not shown).
    PageFrame *currentFrame() const;

    friend bool operator==(const FrameKey &, const FrameKey &) = default;

private:
    friend class PageFrame;
    struct Slot
    {
        PageFrame *frame = nullptr;
    };
    std::shared_ptr<Slot> m_slot;
};

// A key combination that calls its handler while the page is shown.
struct Shortcut
{
    QKeySequence keys;
    Handler activated;
};

// The colours of a side menu: its panel, a line along the panel's open edge (none while invalid),
// and what dims the body beside the open menu (nothing while invalid).
struct SideMenuLook
{
    QColor panel{};
    QColor edge{};
    QColor scrim{};

    friend bool operator==(const SideMenuLook &, const SideMenuLook &) = default;
};

// The colours of every tooltip while the page is shown: the background, and the text with its
// outline. While either is invalid, the system's own.
struct ToolTipLook
{
    QColor background{};
    QColor text{};

    friend bool operator==(const ToolTipLook &, const ToolTipLook &) = default;
};

// What a page frame shows, described anew by every build: a body, a side menu, and the page's
// keyboard shortcuts.
struct FrameContent
{
    FrameKey key;
    Element body;
    Element sideMenu;
    std::vector<Shortcut> shortcuts{};
    // When the page is first shown: the control (by name) that takes keyboard focus, and a line
    // for the screen reader to say.
    QString initialFocus{};
    QString arrival{};
    SideMenuLook sideMenuLook{};
    ToolTipLook toolTipLook{};
};

// The state of one page. The screen is described anew from it by build(); state changes go
// through requestRedraw().
class PageState
{
public:
    PageState() = default;
    virtual ~PageState();
    PageState(const PageState &) = delete;
    PageState &operator=(const PageState &) = delete;

    // Describes the page's screen for the current state. Called when the page is shown and after
    // requestRedraw; the frame shows the description by updating the widgets it keeps.
    virtual FrameContent build(const PageContext &context) = 0;

    // Asks for one rebuild. Any number of calls before it runs give one rebuild, which runs from
    // the event loop after the current handler returns, never inside it (the handler may belong
    // to a control that the rebuild changes or replaces). Does nothing more while the state is on
    // no stack.
    void requestRedraw();

private:
    friend class PageStack;
    std::function<void()> m_scheduleRebuild;
    bool m_redrawPending = false;
};

// A page that a route builds: it makes the state that lives as long as the page.
class StatefulPage
{
public:
    virtual ~StatefulPage();
    virtual std::unique_ptr<PageState> createState() const = 0;
};

} // namespace toolkit

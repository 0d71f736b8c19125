// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/screen/page.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class QStackedLayout;

namespace toolkit {

// Builds the page of a named route. It receives the new page's context.
using RouteBuilder = std::function<std::unique_ptr<StatefulPage>(const PageContext &)>;
using RouteTable = std::map<QString, RouteBuilder>;

// The pages of one window, in the order they were pushed. Only the top page is shown and holds
// widgets: a page below it keeps its state and whether its side menu was open, and builds its
// screen again only if it is shown again. So a deep stack costs its states and nothing more.
// The shown page's description also gives the colours of every tooltip of the application.
class PageStack : public QObject
{
    Q_OBJECT

public:
    // Shows the top page's frame filling host.
    PageStack(RouteTable routes, QWidget *host);
    ~PageStack() override;

    // Builds the page of route and pushes it on top. Throws std::invalid_argument naming the route
    // when the table has no such route.
    void push(const QString &route);

    // As push(); from must name a page of this stack (std::invalid_argument otherwise).
    void openRoute(const PageContext &from, const QString &route);

    std::size_t size() const { return m_pages.size(); }
    PageState &state(std::size_t index) const;
    // Whether the page's side menu is open, kept for pages below the top as well.
    bool isSideMenuOpen(std::size_t index) const;
    // The frame of the top page, or nullptr while the stack is empty.
    PageFrame *topFrame() const;

    // The system's appearance settings that pages are described in (their PageContext carries
    // them). A change describes the shown page again at once, its state untouched, turns the
    // side menu's slide on or off, and sizes the texts of the page and of every tooltip.
    const Appearance &appearance() const { return m_appearance; }
    void setAppearance(const Appearance &appearance);
    // Describes the shown page again, as after a change of appearance; for a change that the
    // appearance settings do not show, such as new system colours.
    void refresh();

private:
    struct Page;

    void show(std::size_t index);
    void rebuild(std::size_t index);

    RouteTable m_routes;
    QStackedLayout *m_layout;
    std::vector<std::unique_ptr<Page>> m_pages;
    QPointer<PageFrame> m_frame;
    Appearance m_appearance;
};

// Pushes the page of route on top of the stack that context belongs to.
void openRoute(const PageContext &context, const QString &route);

} // namespace toolkit

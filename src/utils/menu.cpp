// SPDX-License-Identifier: MIT
#include "utils/menu.h"

#include "toolkit/screen/page_stack.h"
#include "utils/widgets.h"

toolkit::Element Menu::getDrawer(const toolkit::PageContext &context)
{
    // The handler captures context by value: it runs on a press, after this call has returned,
    // when the reference passed in may no longer be valid.
    toolkit::Record entry{
        {toolkit::buttonLabelKey.toString(), QStringLiteral("3 en raya")},
        {toolkit::buttonHandlerKey.toString(),
         toolkit::Handler([context] { toolkit::openRoute(context, QStringLiteral("inicio")); })},
    };
    // The palette is chosen anew on each call, so the button's colours match context.appearance as
    // it was then.
    toolkit::Element button = Widgets(Palette::of(context.appearance)).buttonMenu(std::move(entry));
    button.name = QStringLiteral("buttonMenu");
    button.accessibleDescription = QStringLiteral("Starts a new game on top of this one");

    toolkit::Element drawer{.look = toolkit::EvenlyElement{}, .name = QStringLiteral("drawer")};
    drawer.children.push_back(std::move(button));
    return drawer;
}

// SPDX-License-Identifier: MIT
#include "utils/menu.h"

#include "toolkit/page_stack.h"
#include "utils/widgets.h"

#include <QVBoxLayout>

std::unique_ptr<QWidget> Menu::getDrawer(const toolkit::PageContext &context)
{
    auto drawer = std::make_unique<QWidget>();
    drawer->setObjectName(QStringLiteral("drawer"));
    auto *evenly = new QVBoxLayout(drawer.get());
    evenly->addStretch();

    toolkit::Record entry{
        {toolkit::buttonLabelKey.toString(), QStringLiteral("3 en raya")},
        {toolkit::buttonHandlerKey.toString(),
         toolkit::Handler([context] { toolkit::openRoute(context, QStringLiteral("inicio")); })},
    };
    auto button = Widgets().buttonMenu(std::move(entry));
    button->setObjectName(QStringLiteral("buttonMenu"));
    evenly->addWidget(button.release(), 0, Qt::AlignHCenter);

    evenly->addStretch();
    return drawer;
}

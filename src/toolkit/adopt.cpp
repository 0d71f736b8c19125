// SPDX-License-Identifier: MIT
#include "toolkit/adopt.h"

#include <QWidget>

namespace toolkit {
namespace {

QList<QWidget *> childWidgets(const QWidget &parent)
{
    return parent.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
}

bool pairsUp(const QWidget &old, const QWidget &newer)
{
    if (old.metaObject() != newer.metaObject() || old.objectName() != newer.objectName())
        return false;
    const auto *adoptable = dynamic_cast<const Adoptable *>(&old);
    if (!adoptable || !adoptable->canAdopt(newer))
        return false;
    const QList<QWidget *> oldChildren = childWidgets(old);
    const QList<QWidget *> newChildren = childWidgets(newer);
    if (oldChildren.size() != newChildren.size())
        return false;
    for (qsizetype i = 0; i < oldChildren.size(); ++i) {
        if (!pairsUp(*oldChildren[i], *newChildren[i]))
            return false;
    }
    return true;
}

void adoptAll(QWidget &old, QWidget &newer)
{
    dynamic_cast<Adoptable &>(old).adopt(newer);
    const QList<QWidget *> oldChildren = childWidgets(old);
    const QList<QWidget *> newChildren = childWidgets(newer);
    for (qsizetype i = 0; i < oldChildren.size(); ++i)
        adoptAll(*oldChildren[i], *newChildren[i]);
}

} // namespace

Adoptable::~Adoptable() = default;

void adoptNames(QWidget &old, const QWidget &newer)
{
    if (old.accessibleName() != newer.accessibleName())
        old.setAccessibleName(newer.accessibleName());
    if (old.toolTip() != newer.toolTip())
        old.setToolTip(newer.toolTip());
}

bool adoptTree(QWidget &old, QWidget &newer)
{
    if (!pairsUp(old, newer))
        return false;
    adoptAll(old, newer);
    return true;
}

} // namespace toolkit

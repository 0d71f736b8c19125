// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/element.h"
#include "toolkit/widgets/page_item.h"

#include <QWidget>

namespace toolkit {

// Shows a ShapeElement, scaled with the page. Presses go through it.
class RoundedRect : public QWidget, public PageItem
{
    Q_OBJECT

public:
    explicit RoundedRect(QWidget *parent = nullptr);

    void setLook(const ShapeElement &look);
    // The corner radius as drawn.
    qreal radius() const { return pageGeometry().line(m_look.radius); }

    QSize measure(const PageGeometry &geometry, int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ShapeElement m_look;
};

} // namespace toolkit

// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/record.h"
#include "toolkit/widgets/pressable.h"

#include <QColor>

namespace toolkit {

// A flat button that shows a menu icon (three bars), drawn as vectors so it stays sharp at any
// screen density. The button is the icon plus a margin on every side, as large as a press target
// should be; hover, press and focus show as a round highlight behind the icon.
class MenuIconButton : public Pressable
{
    Q_OBJECT

public:
    static constexpr int margin = 8;

    // pressed is called on every press.
    MenuIconButton(int iconSize, QColor color, Handler pressed, QWidget *parent = nullptr);

    int iconSize() const { return m_iconSize; }
    QSize measure(const PageGeometry &geometry, int width) const override;

    void setLook(int iconSize, QColor color);
    // Hover, press and focus show in highlight, with the icon in highlightedColor; while highlight
    // is invalid, as a faint spot of the icon's colour.
    void setHighlight(QColor highlight, QColor highlightedColor);
    void setHandler(Handler pressed) { m_pressed = std::move(pressed); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_iconSize;
    QColor m_color;
    QColor m_highlight;
    QColor m_highlightedColor;
    Handler m_pressed;
};

} // namespace toolkit

// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>

namespace toolkit {

// What every button of the toolkit shares: its preferred size is its size, Tab reaches it (a
// click presses it without moving keyboard focus), Space and Enter press it, and it repaints when
// the pointer comes and goes, for its hover shade.
class Pressable : public QAbstractButton
{
    Q_OBJECT

public:
    explicit Pressable(QWidget *parent = nullptr);

    // Whether to draw the focus ring: only while the window's last input was a key, not a
    // pointer press, so that mouse players never see one while keyboard focus still starts on a
    // control.
    bool showsFocus() const;

    // The page's scale: the button's sizes, lines and label are its look's times scale.
    void setScale(qreal scale);
    qreal scale() const { return m_scale; }
    // The player's text size: the label, and nothing else, is this much larger.
    void setTextScale(qreal textScale);
    qreal textScale() const { return m_textScale; }
    // The button's size at scale 1.
    virtual QSize naturalSize() const = 0;

protected:
    // Called after the scale changed, for the button to resize its label and itself.
    virtual void scaleChanged() = 0;
    void keyPressEvent(QKeyEvent *event) override;

private:
    qreal m_scale = 1;
    qreal m_textScale = 1;
};

} // namespace toolkit

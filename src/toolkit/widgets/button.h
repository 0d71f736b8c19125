// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/description/element.h"
#include "toolkit/widgets/pressable.h"

#include <QPixmap>
#include <QStaticText>

#include <array>
#include <utility>

namespace toolkit {

// What a button's shape is drawn for.
struct ShapeKey
{
    QSize size;
    qreal radius = 0;
    QRgb fill = 0;
    qreal ratio = 0;
    qreal borderWidth = 0;
    // Flat, or shaded to look raised.
    bool flat = false;
    // The outline's colour; fully transparent for none.
    QRgb border = 0;
    friend bool operator==(const ShapeKey &, const ShapeKey &) = default;
};

// A filled, raised button with a text label, painted in one piece: a rounded shape, the label, a
// focus ring, and shades for hover and press. It owns its button parameter record: the label is
// read when the record is given, and the handler is looked up in the record at each press.
class FilledButton : public Pressable
{
    Q_OBJECT

public:
    // Throws RecordError naming the key when the label is missing or not a string.
    FilledButton(const ButtonStyle &style, Record parameters, QWidget *parent = nullptr);

    Record &parameters() { return m_parameters; }
    const ButtonStyle &style() const { return m_style; }

    void setStyle(const ButtonStyle &style);
    // Takes a new record, and with it the label and the handler. Throws as the constructor does.
    void setParameters(Record parameters);

    QSize measure(const PageGeometry &geometry, int width) const override;
    void place(const QRect &rect) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void callHandler();
    void applyFont();
    void measureLabel();
    QPixmap shapePixmap(const ShapeKey &key);

    ButtonStyle m_style;
    Record m_parameters;
    // The label laid out once, not on every paint (a cell repaints on each press and release).
    QStaticText m_label;
    // Its size in the button's font, which centres it. QStaticText's own size is measured in the
    // font it was last drawn with, so the first paint after a new label or font would place the
    // label for another font than it is drawn in.
    QSizeF m_labelSize;
    // The label's size at a text size in pixels, kept with the label: layouts ask often.
    mutable std::pair<int, QSize> m_measuredLabel;
    // The shapes of its last few looks, and the slot the next new one takes.
    std::array<std::pair<ShapeKey, QPixmap>, 3> m_shapes;
    std::size_t m_nextShape = 0;
};

} // namespace toolkit

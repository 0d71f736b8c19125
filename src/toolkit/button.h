// SPDX-License-Identifier: MIT
#pragma once

#include "toolkit/adopt.h"
#include "toolkit/pressable.h"
#include "toolkit/record.h"

#include <QColor>
#include <QMargins>

namespace toolkit {

// The keys of a button parameter record: the label, which must be a string, and the handler
// called when the button is pressed.
inline constexpr QStringView buttonLabelKey = u"textButton";
inline constexpr QStringView buttonHandlerKey = u"onPressed";

// The label size of a button style that names none.
inline constexpr int defaultButtonLabelPixelSize = 14;

// The look of a FilledButton.
struct ButtonStyle
{
    QSize minimumSize;
    qreal cornerRadius = 0;
    int labelPixelSize = defaultButtonLabelPixelSize;
    QColor fill;
    QColor label;
    QMargins padding{16, 8, 16, 8};

    friend bool operator==(const ButtonStyle &, const ButtonStyle &) = default;
};

// A filled, raised button with a text label, painted in one piece: a rounded shape, the label, a
// focus ring, and shades for hover and press. It owns its button parameter record: the label is
// read once, and the handler is looked up in the record at the moment of each press.
class FilledButton : public Pressable, public Adoptable
{
    Q_OBJECT

public:
    // Throws RecordError naming the key when the label is missing or not a string.
    FilledButton(const ButtonStyle &style, Record parameters, QWidget *parent = nullptr);

    Record &parameters() { return m_parameters; }
    const ButtonStyle &style() const { return m_style; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    bool canAdopt(const QWidget &newer) const override;
    // Takes the newer button's record, and with it its label and handler.
    void adopt(QWidget &newer) override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void callHandler();
    QPixmap shapePixmap(const QColor &fill, qreal radius) const;

    ButtonStyle m_style;
    Record m_parameters;
};

} // namespace toolkit

// SPDX-License-Identifier: MIT
#include "toolkit/widgets/tool_tip.h"

#include "toolkit/desktop/tool_tip_font.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QPalette>
#include <QPointer>
#include <QToolTip>

#include <optional>
#include <stdexcept>

namespace toolkit {
namespace {

class ToolTipColors : public QObject
{
public:
    using QObject::QObject;

    static ToolTipColors &instance()
    {
        static QPointer<ToolTipColors> colors;
        if (!colors) {
            colors = new ToolTipColors(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(colors);
        }
        return *colors;
    }

    void set(const QColor &background, const QColor &text)
    {
        // Every rebuild of a page sets them; the palette is compared only when they change.
        if (m_set && background == m_background && text == m_text)
            return;
        m_background = background;
        m_text = text;
        apply();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Before the widget under the pointer shows its tip.
        if (event->type() == QEvent::ToolTip)
            apply();
        return false;
    }

private:
    void apply()
    {
        const QPalette now = QToolTip::palette();
        // A palette that is not the one set here last is the system's: Qt's at start, or one it
        // put back after a theme change.
        if (!m_set || now != *m_set)
            m_system = now;
        QPalette wanted = m_system;
        if (m_background.isValid() && m_text.isValid()) {
            // Tooltips are drawn in the inactive group, as they are never the active window.
            for (const QPalette::ColorGroup group :
                 {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
                wanted.setColor(group, QPalette::ToolTipBase, m_background);
                wanted.setColor(group, QPalette::ToolTipText, m_text);
            }
        }
        if (wanted != now)
            QToolTip::setPalette(wanted);
        m_set = wanted;
    }

    QColor m_background;
    QColor m_text;
    QPalette m_system;
    std::optional<QPalette> m_set;
};

} // namespace

void setToolTipColors(const QColor &background, const QColor &text)
{
    if (!QCoreApplication::instance())
        throw std::logic_error("setToolTipColors: called before the application object exists");
    ToolTipColors::instance().set(background, text);
}

void setToolTipTextScale(qreal textScale)
{
    const qreal scale = toolTipFontScale(textScale);
    // The system's own size, as Qt had it before the first change made here.
    static const QFont system = QToolTip::font();
    QFont font = system;
    if (system.pointSizeF() > 0)
        font.setPointSizeF(system.pointSizeF() * scale);
    else
        font.setPixelSize(std::max(1, qRound(system.pixelSize() * scale)));
    if (font != QToolTip::font())
        QToolTip::setFont(font);
}

} // namespace toolkit

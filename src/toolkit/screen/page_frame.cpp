// SPDX-License-Identifier: MIT
#include "toolkit/screen/page_frame.h"

#include "toolkit/desktop/announce.h"
#include "toolkit/widgets/page_scale.h"

#include <QApplication>
#include <QShortcut>

namespace toolkit {
namespace {

constexpr QSize smallestWindow{300, 340};

QString focusedNameWithin(const QWidget *container)
{
    const QWidget *focused = QApplication::focusWidget();
    if (focused && container->isAncestorOf(focused))
        return focused->objectName();
    return {};
}

} // namespace

PageFrame::PageFrame(bool sideMenuOpen, std::function<void(bool)> sideMenuChanged, QWidget *parent)
    : QWidget(parent)
    , m_body(this, &m_geometry)
    , m_sideMenu(this, &m_geometry, &m_body, sideMenuOpen, std::move(sideMenuChanged))
{
    // The frame holds keyboard focus only when given it, never from a press: a press on no
    // control (the page around the board, the dimmed body, the side menu around its entries)
    // leaves focus where it is, as in the desktop's own windows. The player keeps their place, and
    // a press on the dimmed body moves focus once, when the menu closes.
    setFocusPolicy(Qt::NoFocus);
}

PageFrame::~PageFrame()
{
    retire();
}

void PageFrame::retire()
{
    if (m_key.m_slot->frame == this)
        m_key.m_slot->frame = nullptr;
    m_key = FrameKey();
}

void PageFrame::bindKey(const FrameKey &key)
{
    if (key == m_key)
        return;
    retire();
    m_key = key;
    m_key.m_slot->frame = this;
}

void PageFrame::setContent(FrameContent content)
{
    const QString focused = focusedNameWithin(this);
    bindKey(content.key);

    const WidgetTree::Shown shown = m_body.show(std::move(content.body));
    if (shown.madeAfresh) {
        m_body.root()->lower();
        m_body.root()->show();
    }
    if (shown.resized)
        m_measures.reset();
    // A frame not yet shown has no size of its own: its first resize lays the page out.
    if (isVisible() && shown.resized)
        layOutPage();
    m_sideMenu.setContent(std::move(content.sideMenu), content.sideMenuLook);
    setShortcuts(std::move(content.shortcuts));

    if (!std::exchange(m_arrived, true)) {
        // Said before the focus moves, so the screen reader tells where the page starts last.
        announce(this, content.arrival);
        if (auto *first = findChild<QWidget *>(content.initialFocus);
            first && !content.initialFocus.isEmpty())
            first->setFocus(Qt::OtherFocusReason);
    } else if (!focused.isEmpty() && focusedNameWithin(this).isEmpty()) {
        if (auto *again = findChild<QWidget *>(focused))
            again->setFocus(Qt::OtherFocusReason);
    }
    updateGeometry();
}

void PageFrame::setTextScale(qreal textScale)
{
    if (textScale == m_geometry.textScale)
        return;
    m_geometry.textScale = textScale;
    m_measures.reset();
    if (isVisible())
        layOutPage();
    updateGeometry();
}

const PageFrame::Measures &PageFrame::measures() const
{
    if (!m_measures) {
        const PageItem &page = *m_body.rootItem();
        const PageGeometry natural = m_geometry.natural();
        // As wide as at the described text size, where no text wraps.
        const int width = page.measure(natural.describedText(), 0).width();
        m_measures = Measures{page.measure(natural, width), page.measure(natural, 0).width(),
                              page.measure(natural, PageItem::unbounded).height()};
    }
    return *m_measures;
}

QSize PageFrame::naturalSize() const
{
    return body() ? measures().natural : QSize();
}

qreal PageFrame::fittingScale(QSize available) const
{
    const Measures &page = measures();
    // The page as laid out at its natural size, scaled: exactly 1 at that size.
    const qreal scaledWhole = pageScale(page.natural, available);
    const qreal bound = std::min(qreal(available.width()) / std::max(1, page.narrowest),
                                 qreal(available.height()) / std::max(1, page.lowest));
    // Only wrapping the texts otherwise than at the natural size can do better; below a fifth
    // of a percent it is not worth a page that differs from the natural one scaled.
    constexpr qreal worthIt = 1.002;
    if (bound <= scaledWhole * worthIt)
        return scaledWhole;
    const auto fits = [&](qreal scale) {
        const QSize size
            = m_body.rootItem()->measure({scale, m_geometry.textScale}, available.width());
        return size.width() <= available.width() && size.height() <= available.height();
    };
    qreal low = scaledWhole, high = bound;
    for (int step = 0; step < 12 && high - low > 0.001; ++step) {
        const qreal middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low > scaledWhole * worthIt ? low : scaledWhole;
}

void PageFrame::layOutPage()
{
    if (!body())
        return;
    m_geometry.scale = fittingScale(size());
    m_body.rootItem()->place(rect());
    m_sideMenu.layOut();
}

void PageFrame::setShortcuts(std::vector<Shortcut> shortcuts)
{
    const bool sameKeys = std::equal(
        shortcuts.begin(), shortcuts.end(), m_shortcutHandlers.begin(), m_shortcutHandlers.end(),
        [](const Shortcut &a, const Shortcut &b) { return a.keys == b.keys; });
    m_shortcutHandlers = std::move(shortcuts);
    if (sameKeys)
        return; // the kept shortcuts call the new handlers
    qDeleteAll(m_shortcuts);
    m_shortcuts.clear();
    for (std::size_t i = 0; i < m_shortcutHandlers.size(); ++i) {
        auto *shortcut = new QShortcut(m_shortcutHandlers[i].keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, i] {
            if (const Handler handler = m_shortcutHandlers[i].activated)
                handler();
        });
        m_shortcuts.push_back(shortcut);
    }
}

void PageFrame::openSideMenu()
{
    m_sideMenu.open();
}

void PageFrame::closeSideMenu()
{
    m_sideMenu.close();
}

QSize PageFrame::sizeHint() const
{
    return body() ? naturalSize() : QWidget::sizeHint();
}

QSize PageFrame::minimumSizeHint() const
{
    // The page shows whole in any window, scaled down: a window narrower or lower than this is of
    // no use to a player, whatever the page's natural size.
    return body() ? naturalSize().boundedTo(smallestWindow) : QWidget::minimumSizeHint();
}

void PageFrame::resizeEvent(QResizeEvent *)
{
    layOutPage();
    m_sideMenu.frameResized();
}

void PageFrame::keyPressEvent(QKeyEvent *event)
{
    if (!m_sideMenu.keyPressed(event))
        QWidget::keyPressEvent(event);
}

bool PageFrame::focusNextPrevChild(bool next)
{
    return m_sideMenu.focusNextPrev(next) || QWidget::focusNextPrevChild(next);
}

} // namespace toolkit

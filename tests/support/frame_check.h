// SPDX-License-Identifier: MIT
#pragma once

// Whether the window shows its state: what it has painted so far, piece by piece as things changed
// (its backing store, an image on the offscreen platform), against a full render of the same
// widgets in the same state. A difference is a paint that used stale or misplaced content.

#include <QBackingStore>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QWidget>

#include <utility>

// How two frames of one window differ: how many pixels, within which rectangle.
struct FrameDifference
{
    int pixels = 0;
    QRect area;
};

inline FrameDifference frameDifference(const QImage &a, const QImage &b)
{
    FrameDifference difference;
    if (a.size() != b.size()) {
        difference.pixels = std::max(a.width() * a.height(), b.width() * b.height());
        difference.area = QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
        return difference;
    }
    for (int y = 0; y < a.height(); ++y) {
        const auto *lineA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *lineB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (lineA[x] != lineB[x]) {
                ++difference.pixels;
                difference.area |= QRect(x, y, 1, 1);
            }
        }
    }
    return difference;
}

// The window's frames as shown and as fully rendered, in device pixels.
inline std::pair<QImage, QImage> shownAndRendered(QWidget &window)
{
    // Paints that are due reach the backing store first, as they would reach the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    QPaintDevice *store = window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
    if (!store || store->devType() != QInternal::Image)
        throw std::logic_error("the window's backing store is not an image");
    const QImage shown = static_cast<QImage *>(store)->convertToFormat(QImage::Format_RGB32);
    return {shown, window.grab().toImage().convertToFormat(QImage::Format_RGB32)};
}

// Empty when the window shows what a full repaint of it would show; otherwise where it does not,
// naming the control there. With FRAME_DIFF_DIR set, both frames are saved there under label.
inline QString staleFrame(QWidget &window, const QString &label = QString())
{
    const auto [shown, rendered] = shownAndRendered(window);
    const FrameDifference difference = frameDifference(shown, rendered);
    if (difference.pixels == 0)
        return {};
    if (const QString folder = qEnvironmentVariable("FRAME_DIFF_DIR"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        QString name = label;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
        shown.save(QDir(folder).filePath(name + QStringLiteral("-shown.png")));
        rendered.save(QDir(folder).filePath(name + QStringLiteral("-rendered.png")));
    }
    const qreal ratio = window.devicePixelRatioF();
    const QRect logical(difference.area.topLeft() / ratio, difference.area.size() / ratio);
    const QWidget *there = window.childAt(logical.center());
    while (there && there->objectName().isEmpty())
        there = there->parentWidget();
    const QRect &r = difference.area;
    return QStringLiteral("%1 pixels differ from a full repaint in %2x%3+%4+%5 (around %6)")
        .arg(difference.pixels)
        .arg(r.width())
        .arg(r.height())
        .arg(r.x())
        .arg(r.y())
        .arg(there ? there->objectName() : QStringLiteral("the window"));
}

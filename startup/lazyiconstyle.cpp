#include "lazyiconstyle.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <functional>
#include <optional>
#include <utility>

namespace {

// Qt 6.4 to 6.7 ask an icon engine for a scaled pixmap by its size in device pixels; from Qt 6.8
// the size is in device-independent pixels, as QIcon::pixmap() takes it.
constexpr bool ScaledSizeIsDeviceIndependent = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

// An icon that is made at its first use and then answers every question as that icon does. Each
// question is put to the made icon in the form that reaches its own engine with the same sizes
// (device pixels for pixmaps), so that it gives the same answer.
class LazyIconEngine : public QIconEngine
{
public:
    explicit LazyIconEngine(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // As Qt's own icons paint: the pixmap for the rect at the painter's density, drawn in
        // the rect, which the caller has already fitted to the icon.
        const QPaintDevice *device = painter->device();
        const qreal ratio = device ? device->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, devicePixmap(rect.size() * ratio, mode, state, ratio));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        if constexpr (ScaledSizeIsDeviceIndependent)
            return icon().pixmap(size, scale, mode, state);
        else
            return devicePixmap(size, mode, state, scale);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The size of the pixmap the icon gives for this size: that is what it reports too,
        // and this way the size is not scaled a second time on a high-density screen.
        return pixmap(size, mode, state).size();
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }

    bool isNull() override { return icon().isNull(); }
    QString iconName() override { return icon().name(); }
    QIconEngine *clone() const override { return new LazyIconEngine(*this); }

private:
    // The pixmap of this size in device pixels for a screen of that density.
    QPixmap devicePixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale)
    {
        if (scale <= 1.0)
            return pixmap(size, mode, state);
        return icon().pixmap(size / scale, scale, mode, state);
    }

    const QIcon &icon()
    {
        if (!m_icon)
            m_icon = m_make();
        return *m_icon;
    }

    std::function<QIcon()> m_make;
    std::optional<QIcon> m_icon;
};

} // namespace

LazyIconStyle::LazyIconStyle(QStyle *style) : QProxyStyle(style) {}

QIcon LazyIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                  const QWidget *widget) const
{
    // What the style reads of the option and the widget is kept for when the icon is made.
    std::optional<QStyleOption> given;
    if (option)
        given = *option;
    return QIcon(new LazyIconEngine([style = QPointer<QStyle>(baseStyle()), standardIcon, given,
                                     from = QPointer<const QWidget>(widget)] {
        if (!style)
            return QIcon();
        return style->standardIcon(standardIcon, given ? &*given : nullptr, from.data());
    }));
}

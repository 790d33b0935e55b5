#pragma once

#include <QProxyStyle>

// The desktop's style, with its standard icons read when they are first drawn or measured.
//
// A menu bar asks its style for the icon of the button that shows the menus it has no room for,
// as it is made, and the style reads that icon's pictures from files whose format Qt guesses:
// to guess, Qt 6.4 and 6.8 load every image-format plugin on the machine (Qt 6.11 does not, and
// start-up leaves the style out there). That button shows only in a window too narrow for its
// menus, so until then the icon costs start-up for nothing: 0.31 to 0.35 MiB of peak memory in
// bench/startup.sh, well outside the spread of 30 runs (its time is within the noise). Every
// answer is the desktop style's own, unchanged.
class LazyIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Wraps style, which it then owns, as QProxyStyle does.
    explicit LazyIconStyle(QStyle *style);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

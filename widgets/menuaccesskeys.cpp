/*
 * Walks the menu tree from the bar down, giving keys out in menu order, so an earlier item gets
 * first choice. An item whose characters are all taken keeps its caption without a key.
 */
#include "menuaccesskeys.h"

#include <QAction>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

namespace {

qsizetype pickKey(const QString &caption, const QSet<QChar> &taken)
{
    const auto usable = [&](qsizetype i) {
        const QChar c = caption.at(i);
        return c.isLetterOrNumber() && !taken.contains(c.toLower());
    };
    // With "s" taken, "Show count" gives 5, the "c" of its second word.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const bool wordStart = i == 0 || caption.at(i - 1).isSpace();
        if (wordStart && usable(i))
            return i;
    }
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (usable(i))
            return i;
    }
    return -1;
}

void assignAmongSiblings(const QList<QAction *> &siblings)
{
    // A fresh set for each menu: keys need to differ among siblings, not between menus.
    QSet<QChar> taken;
    for (QAction *action : siblings) {
        if (action->isSeparator())
            continue;
        QString caption = action->text();
        // Doubled, an ampersand is shown as itself and marks no key.
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        const qsizetype key = pickKey(caption, taken);
        if (key >= 0) {
            taken.insert(caption.at(key).toLower());
            caption.insert(key, QLatin1Char('&'));
        }
        action->setText(caption);
        if (QMenu *submenu = action->menu())
            assignAmongSiblings(submenu->actions());
    }
}

} // namespace

void assignAccessKeys(QMenuBar *menuBar)
{
    assignAmongSiblings(menuBar->actions());
}

#pragma once

class QWidget;

// Tells a screen reader that the widget is now visible or not, and that its name may have
// changed with it.
//
// Qt (6.4 to 6.11) tells AT-SPI of a widget shown or hidden through the "showing" state alone,
// while the screen reader keeps the "visible" state and the name it last read: Orca's flat
// review skipped the count after it had been hidden and shown again. Qt has no event for the
// "visible" state, so the change is sent here as Qt sends its own, from Qt's connection to the
// accessibility bus. With no screen reader, or no such connection, it does nothing.
void tellScreenReaderOfVisibility(QWidget *widget);

#pragma once

class QWidget;

// Leaves the window the title bar buttons it asked for, less maximise and fullscreen; a window
// that asked for none gets the usual ones less those.
void takeAwayMaximizeButtons(QWidget *window);

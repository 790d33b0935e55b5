#pragma once

class QMenuBar;

// Gives every menu and menu item an access key: a letter or digit of its caption that none of
// its siblings uses, preferring the first character of a word. Captions carry no '&' of their
// own, so the keys are chosen here, once the menus are complete.
void assignAccessKeys(QMenuBar *menuBar);

#pragma once

// Gives the widgets that a screen reader should know by another role than Qt's that role: the
// bevelled panels are groups, the card table a picture, the announcer a notification (before
// Qt 6.8); and keeps a hideable label reviewable. Start-up installs them once, before the window
// is made.
void installAccessibleRoles();

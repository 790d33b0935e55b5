#pragma once

// Gives the window's widgets that a screen reader should know by another role than Qt's that
// role, each from its own class: the bevelled panels are groups, the card table a picture, the
// announcer a notification; and keeps a hidden label unread. Start-up installs them once, before
// the window is made.
void installAccessibleRoles();

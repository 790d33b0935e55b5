#include "screenreadervisibility.h"

void tellScreenReaderOfVisibility(QWidget *)
{
    // A UI Automation client asks for a widget's state when it reads it; it keeps nothing that
    // Qt's own events leave stale.
}

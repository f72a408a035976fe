// The drag-and-drop support of the controls (Dragging.cpp).
#pragma once

#include <QWidget>

#include "spcc/Controls.h"

namespace spcc {

// Marks widget as the control's and lets it take the drops its handlers accept.
void PrepareDragAndDrop(TControl& control, QWidget* widget);
// DragMode automatic: the user can drag entries from a list.
void SetAutomaticDrag(QWidget* widget, bool automatic);
// A drop of source on target as the user makes it; whether target took it.
bool DeliverDrop(TControl& source, TControl& target);

}  // namespace spcc

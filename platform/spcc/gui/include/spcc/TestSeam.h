// What a test uses to act on windows as a user does. Each action goes
// through the same widget path as the user's and then lets the message
// queue run, so handlers have run when it returns. Window thread only.
#pragma once

#include <functional>
#include <string>

#include "spcc/Forms.h"

namespace spcc::test {

// The control (or component) named name on form; raises spcc::Exception
// naming it when there is none or it is of another class.
TComponent* FindComponent(const TForm& form, const std::string& name);
template <class T>
T& Find(const TForm& form, const std::string& name) {
  auto* typed = dynamic_cast<T*>(FindComponent(form, name));
  if (typed == nullptr) throw Exception("Control " + name + " is not a " + T::kClassName);
  return *typed;
}

void ProcessEvents();
// A mouse click in the middle of the control.
void Click(TControl& control);
void DoubleClick(TControl& control);
// Focuses an edit field or combo box, replaces its text by typing.
void Type(TControl& control, const std::string& text);
// Selects the entry as a click on it does (extend: as with Ctrl held).
void SelectItem(TControl& listOrCombo, int index, bool extend = false);
// Picks the page's tab.
void ChangePage(TControl& notebook, int index);
// Moves the keyboard focus to control (its window is activated first).
void MoveFocus(TControl& control);
// Drags from source and drops on target as the user does; whether the
// target took the drop.
bool DragAndDrop(TControl& source, TControl& target);
// Closes the window through its frame.
void CloseWindow(TForm& form);
// A picture of the form as shown.
QImage Grab(TForm& form);

// Called with each form that ShowModal shows, once it is shown; the hook
// acts on it and must close it. Empty function: the user answers.
void SetModalHook(std::function<void(TForm&)> hook);

// While hidden, the wave-audio player finds no audio output, as on a
// machine without one.
void HideAudioOutputs(bool hidden);

}  // namespace spcc::test

// Message boxes. Each is modal and returns when the user answered.
// Window thread only.
#pragma once

#include <functional>
#include <string>

namespace spcc {

enum class TMessageButtons { Ok, YesNo };
enum class TMessageAnswer { Ok, Yes, No };

// A box with one OK button.
void ShowMessage(const std::string& text);
// A box with the buttons given; the answer.
TMessageAnswer MessageBox(const std::string& text, TMessageButtons buttons);

// Answers every message box instead of the user, without showing one (for
// tests). Empty function: real boxes.
using TMessageHook = std::function<TMessageAnswer(const std::string& text, TMessageButtons buttons)>;
void SetMessageHook(TMessageHook hook);

}  // namespace spcc

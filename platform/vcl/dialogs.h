// ShowMessage: the framework's message box with an OK button, which a program (or a test) may
// replace.
#pragma once

#include <functional>
#include <string>

namespace vcl {

using TShowMessageProc = std::function<void(const std::string& text)>;

// Shows text in a modal message box titled with the application's name.
void ShowMessage(const std::string& text);
// Lets proc show the messages from now on (null: the message box again); returns the former.
TShowMessageProc SetShowMessageProc(TShowMessageProc proc);

} // namespace vcl

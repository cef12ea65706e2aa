// The error type of the program: an exception carrying the exact text the user sees.
#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace toolkit {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Replaces the one "%s" of a fixed message text with an argument.
std::string FormatMessageText(const std::string& pattern, const std::string& argument);

// The system's text for a Windows error code or HRESULT.
std::string SystemErrorText(DWORD code);

// Raises an Error with the system's text when hr is a failure.
void OleCheck(HRESULT hr);

}  // namespace toolkit

// Byte-string helpers that respect multi-byte characters of the system code page.
#pragma once

#include <string>

namespace toolkit {

// Byte position where the last whole character of text starts; npos for empty text.
size_t LastCharStart(const std::string& text);

// Position of the last single-byte character of text that is one of delimiters
// (never a trail byte of a multi-byte character); npos when there is none.
size_t LastDelimiter(const std::string& text, const char* delimiters);

// The part of a path after its last '\' or ':'.
std::string ExtractFileName(const std::string& path);

// The file name of path without its last extension (the text from its last '.').
std::string FileNameWithoutExtension(const std::string& path);

// Conversions between the system code page and UTF-16, for COM calls.
std::string NarrowText(const std::wstring& text);
std::wstring WideText(const std::string& text);

}  // namespace toolkit

// The program's text convention and the helpers that keep it.
//
// Inside the program every text is UTF-8 in a std::string: names, paths, captions,
// registry values, error messages. Text is converted only where it crosses into
// Windows: through the wide (W) entry points, with WideText on the way out and
// NarrowText on the way back, and COM gets the same UTF-16. Calls that carry only
// fixed ASCII texts of the program (class names, English captions) may use the A
// entry points, since ASCII reads the same in every code page. Bytes that arrive in
// the ANSI code page (a passcard's first line, an older copy's relay record) are
// turned into UTF-8 with AnsiToUtf8 where they are read.
#pragma once

#include <optional>
#include <string>

namespace toolkit {

// Byte position where the last whole character of text starts; npos for empty text.
size_t LastCharStart(const std::string& text);

// Position of the last character of text that is one of the ASCII delimiters;
// npos when there is none. (No byte of a multi-byte UTF-8 character is ASCII.)
size_t LastDelimiter(const std::string& text, const char* delimiters);

// The part of a path after its last '\' or ':'.
std::string ExtractFileName(const std::string& path);

// The file name of path without its last extension (the text from its last '.').
std::string FileNameWithoutExtension(const std::string& path);

// UTF-8 to UTF-16 and back, at the Windows and COM calls.
std::wstring WideText(const std::string& text);
std::string NarrowText(const std::wstring& text);

// Bytes in the system's ANSI code page as UTF-8.
std::string AnsiToUtf8(const std::string& bytes);
// text in the system's ANSI code page, or nothing when the code page cannot hold all of it.
std::optional<std::string> Utf8ToAnsi(const std::string& text);

}  // namespace toolkit

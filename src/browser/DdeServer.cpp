/*
 * Serves the shell's DDE conversations for the embedded browser host. Initiate answers only
 * windows of this process and thread whose application and topic match the shared shell DDE
 * settings, and it remembers the partner and the kind of conversation. Execute reads the command
 * block, runs it through Run and acknowledges it; Terminate forgets the partner. An HTML-file
 * command navigates to its address. A folder command either navigates to a path or item list, or
 * launches the shell's explore or find verb.
 */
#include "browser/DdeServer.h"

#include <dde.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

#include "browser/EmbeddedWB.h"
#include "browser/ShellDdeSettings.h"
#include "toolkit/Application.h"
#include "toolkit/Error.h"
#include "toolkit/Text.h"

namespace browser {

namespace {
std::string Trim(const std::string& text) {
    // Only spaces and tabs count as blanks, and all-blank text gives empty: "  a b\t" gives "a b".
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Unquote(const std::string& text) {
    std::string trimmed = Trim(text);
    // Quotes are removed only when they are at both ends: "\"C:\x\"" gives C:\x, while a lone
    // quote stays.
    if (trimmed.size() >= 2 && trimmed.front() == '"' && trimmed.back() == '"')
        return trimmed.substr(1, trimmed.size() - 2);
    return trimmed;
}

// Splits at commas outside quotes.
std::vector<std::string> SplitArguments(const std::string& text) {
    // The list starts with one empty argument, so empty text gives one empty argument and "a,,b"
    // gives three.
    std::vector<std::string> arguments(1);
    bool quoted = false;
    for (char c : text) {
        // Quotes toggle the state but are kept here, and Unquote strips the outer ones afterwards:
        // "\"a,b\",c" gives a,b and c.
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            arguments.emplace_back();
            continue;
        }
        arguments.back() += c;
    }
    for (std::string& argument : arguments) argument = Unquote(argument);
    return arguments;
}

std::string AtomText(ATOM atom) {
    char text[256] = {};
    // A zero atom or an unknown one gives empty text, which SameName never matches.
    if (atom == 0 || ::GlobalGetAtomNameA(atom, text, sizeof text) == 0) return std::string();
    return text;
}

// The command text of an execute's block, read no further than the block's size
// (a block without a terminating zero ends there). DDE hands UTF-16 only between
// two Unicode windows, and the host's window is an ANSI one: the text is in the
// code page.
std::string CommandText(HGLOBAL commands) {
    SIZE_T size = ::GlobalSize(commands);
    const auto* characters = static_cast<const char*>(::GlobalLock(commands));
    if (!characters) return std::string();
    std::string command = toolkit::AnsiToUtf8(std::string(characters, ::strnlen(characters, size)));
    ::GlobalUnlock(commands);
    return command;
}

bool SameName(const std::string& given, const std::string& configured) {
    // An empty configured name matches nothing, so a setting left unset accepts no command.
    return !configured.empty() && ::lstrcmpiA(given.c_str(), configured.c_str()) == 0;
}

// The shell hands an item list as ":handle:process" of a shared memory block.
using LockShared = void*(WINAPI*)(HANDLE, DWORD);
using UnlockShared = BOOL(WINAPI*)(void*);

// The bytes of the item list an argument names; empty when it names none.
std::vector<BYTE> SharedItemList(const std::string& argument) {
    // The shortest form is ":h:p", four characters; for example ":123:456" gives handle 123 in
    // process 456.
    if (argument.size() < 4 || argument[0] != ':') return {};
    char* end = nullptr;
    unsigned long handle = std::strtoul(argument.c_str() + 1, &end, 10);
    // Without a colon after the handle's digits, the argument names no shared list.
    if (*end != ':') return {};
    unsigned long process = std::strtoul(end + 1, nullptr, 10);
    // Exported by ordinal only.
    HMODULE shlwapi = ::GetModuleHandleA("shlwapi.dll");
    if (!shlwapi) return {};
    auto lock = reinterpret_cast<LockShared>(::GetProcAddress(shlwapi, MAKEINTRESOURCEA(8)));
    auto unlock = reinterpret_cast<UnlockShared>(::GetProcAddress(shlwapi, MAKEINTRESOURCEA(9)));
    if (!lock || !unlock) return {};
    // The lock maps the block into this process, and the list is copied by its ILGetSize so the
    // block can be unlocked before the copy is used.
    auto* list = static_cast<LPITEMIDLIST>(lock(reinterpret_cast<HANDLE>(handle), process));
    if (!list) return {};
    const BYTE* bytes = reinterpret_cast<const BYTE*>(list);
    std::vector<BYTE> copy(bytes, bytes + ::ILGetSize(list));
    unlock(list);
    return copy;
}
}  // namespace

DdeFolderCommand ParseDdeFolderCommand(const std::string& command) {
    DdeFolderCommand parsed;
    parsed.name = CutDdeCommandName(command);
    size_t open = command.find('(');
    size_t close = command.rfind(')');
    // Arguments lie between the first '(' and the last ')'; "[ViewFolder(\"C:\x\",:1:2,1)]" gives
    // three arguments, and a command without brackets gives none.
    if (open != std::string::npos && close != std::string::npos && close > open)
        parsed.arguments = SplitArguments(command.substr(open + 1, close - open - 1));
    return parsed;
}

std::string DdeHtmlFileAddress(const std::string& command) {
    std::string text = Trim(command);
    if (!text.empty() && text.front() == '"') {
        // A quoted address runs to the next quote and keeps any commas inside it; without a
        // closing quote, it runs to the end.
        size_t end = text.find('"', 1);
        return text.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    }
    return Trim(text.substr(0, text.find(',')));
}

bool DdeServer::Initiate(HWND client, ATOM application, ATOM topic) {
    if (!host_.EnableDDE || executing_) return false;
    DWORD process = 0;
    DWORD thread = ::GetWindowThreadProcessId(client, &process);
    // A client window owned by another process or another thread gets no answer.
    if (process != ::GetCurrentProcessId() || thread != ::GetCurrentThreadId()) return false;
    const ShellDdeSettings& settings = SharedShellDdeSettings();
    std::string applicationName = AtomText(application), topicName = AtomText(topic);
    // Application and topic must both match the same pair. When both pairs match, both flags are
    // set, and Run handles the command as an HTML-file one.
    bool htmlFile =
        SameName(applicationName, settings.HtmlFileDdeApplication) && SameName(topicName, settings.HtmlFileDdeTopic);
    bool folder =
        SameName(applicationName, settings.FolderDdeApplication) && SameName(topicName, settings.FolderDdeTopic);
    if (!htmlFile && !folder) return false;
    htmlFileConversation_ = htmlFile;
    folderConversation_ = folder;
    partner_ = client;
    // The atoms of the answer are the client's to delete.
    ATOM answerApplication = ::GlobalAddAtomA(applicationName.c_str());
    ATOM answerTopic = ::GlobalAddAtomA(topicName.c_str());
    ::SendMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(host_.Handle()),
                   MAKELPARAM(answerApplication, answerTopic));
    // Each accepted initiation replaces the partner, so only one conversation is tracked at a
    // time.
    return true;
}

void DdeServer::Execute(HWND client, LPARAM lParam) {
    // Any window can post to ours: only the conversation's partner gives commands.
    if (!partner_ || client != partner_) return;
    UINT_PTR unused = 0, handle = 0;
    ::UnpackDDElParam(WM_DDE_EXECUTE, lParam, &unused, &handle);
    std::string command = CommandText(reinterpret_cast<HGLOBAL>(handle));
    bool done = false;
    // Set across Run, so a shell verb that starts DDE back into this thread is refused.
    executing_ = true;
    try {
        done = Run(command);
    } catch (const std::exception& error) {
        // The client still gets its (negative) acknowledgement.
        toolkit::Application::Instance().HandleException(error);
    }
    executing_ = false;
    // The status word of DDEACK: only its positive-acknowledgement bit.
    UINT_PTR status = done ? 0x8000 : 0;
    // The execute's lParam is reused for the acknowledgement and carries the command handle back
    // to the client.
    LPARAM answer = ::ReuseDDElParam(lParam, WM_DDE_EXECUTE, WM_DDE_ACK, status, handle);
    // When the post fails, the packed lParam is freed here because no one else will receive it.
    if (!::PostMessageA(client, WM_DDE_ACK, reinterpret_cast<WPARAM>(host_.Handle()), answer))
        ::FreeDDElParam(WM_DDE_ACK, answer);
}

void DdeServer::Terminate(HWND client) {
    // Only the partner can end the conversation; other windows are ignored.
    if (!partner_ || client != partner_) return;
    htmlFileConversation_ = false;
    folderConversation_ = false;
    partner_ = nullptr;
    ::PostMessageA(client, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(host_.Handle()), 0);
}

bool DdeServer::Run(const std::string& command) {
    if (htmlFileConversation_) {
        // A navigation request always counts as done.
        host_.Navigate(toolkit::WideText(DdeHtmlFileAddress(command)));
        return true;
    }
    if (!folderConversation_) return false;
    const ShellDdeSettings& settings = SharedShellDdeSettings();
    DdeFolderCommand parsed = ParseDdeFolderCommand(command);
    // Names are compared without regard to case, and an unknown name gets a negative
    // acknowledgement.
    if (SameName(parsed.name, settings.ViewFolderCommand)) {
        ViewFolder(parsed);
    } else if (SameName(parsed.name, settings.ExploreFolderCommand)) {
        LaunchShell(L"explore", L"folder", parsed);
    } else if (SameName(parsed.name, settings.FindFolderCommand)) {
        // The find verb gets no class name; the explore verb gets the folder class.
        LaunchShell(L"find", nullptr, parsed);
    } else {
        return false;
    }
    return true;
}

// The path when the command gives one, else the item list as an array of bytes.
void DdeServer::ViewFolder(const DdeFolderCommand& command) {
    std::string path = command.arguments.empty() ? std::string() : command.arguments[0];
    // The second argument, when there is one, is the shared item list's ":handle:process".
    std::vector<BYTE> items = command.arguments.size() > 1 ? SharedItemList(command.arguments[1]) : std::vector<BYTE>();
    toolkit::UniqueVariant address;
    // A path wins; the list is sent as a byte array only when there is no path and a list was
    // read, and with neither, an empty string is navigated to.
    if (!path.empty() || items.empty()) {
        address->vt = VT_BSTR;
        std::wstring text = toolkit::WideText(path);
        address->bstrVal = ::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    } else {
        SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(items.size()));
        // A failed allocation is reported as out of memory.
        if (!array) toolkit::OleCheck(E_OUTOFMEMORY);
        address->vt = VT_ARRAY | VT_UI1;
        address->parray = array;
        void* data = nullptr;
        toolkit::OleCheck(::SafeArrayAccessData(array, &data));
        // The item list's bytes are copied into the array while its data is accessed.
        std::copy(items.begin(), items.end(), static_cast<BYTE*>(data));
        ::SafeArrayUnaccessData(array);
    }
    host_.Navigate2(*address.get());
}

void DdeServer::LaunchShell(const wchar_t* verb, const wchar_t* className, const DdeFolderCommand& command) {
    std::wstring path = command.arguments.empty() ? std::wstring() : toolkit::WideText(command.arguments[0]);
    std::vector<BYTE> items = command.arguments.size() > 1 ? SharedItemList(command.arguments[1]) : std::vector<BYTE>();
    SHELLEXECUTEINFOW info{sizeof info};
    info.lpVerb = verb;
    // A null file leaves the target to the item list.
    info.lpFile = path.empty() ? nullptr : path.c_str();
    info.nShow = SW_SHOWNORMAL;
    if (!items.empty()) {
        info.fMask |= SEE_MASK_IDLIST;
        // lpIDList points into items, which lives until ShellExecuteExW returns.
        info.lpIDList = items.data();
    }
    if (className) {
        info.fMask |= SEE_MASK_CLASSNAME;
        info.lpClass = className;
    }
    // A failed launch raises, and Execute turns that into a negative acknowledgement.
    if (!::ShellExecuteExW(&info)) throw toolkit::Error(toolkit::SystemErrorText(::GetLastError()));
}

}  // namespace browser

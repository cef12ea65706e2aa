// The host's DDE server for the shell's browser and folder commands. It takes
// up only initiations from windows of its own process and thread, and only for
// the application and topic pairs of the shell's DDE settings; the host's
// window is the server side of the conversation.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace browser {

class TEmbeddedWB;

// A folder command "[Name(argument, ...)]": its name and its arguments, each
// trimmed and with outer quotes removed.
struct DdeFolderCommand {
    std::string name;
    std::vector<std::string> arguments;
};
DdeFolderCommand ParseDdeFolderCommand(const std::string& command);
// The address of an HTML-file command: its first argument, outer quotes removed.
std::string DdeHtmlFileAddress(const std::string& command);

class DdeServer {
public:
    explicit DdeServer(TEmbeddedWB& host) : host_(host) {}

    // Answers an initiation when DDE is enabled and it qualifies; true when answered.
    bool Initiate(HWND client, ATOM application, ATOM topic);
    // Carries out the commands of a WM_DDE_EXECUTE from the conversation's
    // partner and acknowledges them; other windows' are ignored.
    void Execute(HWND client, LPARAM lParam);
    // Ends the conversation with its partner and answers in kind.
    void Terminate(HWND client);

private:
    bool Run(const std::string& command);
    void ViewFolder(const DdeFolderCommand& command);
    void LaunchShell(const wchar_t* verb, const wchar_t* className, const DdeFolderCommand& command);

    TEmbeddedWB& host_;
    bool htmlFileConversation_ = false;
    bool folderConversation_ = false;
    HWND partner_ = nullptr;  // the client window of the conversation
    // Set while a command runs: the shell's explore and find verbs may ask the
    // folder DDE server themselves, and must not reach this one again.
    bool executing_ = false;
};

}  // namespace browser

// The host's DDE server: who gets an answer, and what the shell's commands do.
#include <dde.h>
#include <shlobj.h>

#include <cstring>

#include "BrowserTestSupport.h"
#include "browser/DdeServer.h"
#include "support/Process.h"
#include "support/ScratchRegistry.h"
#include "support/TempDir.h"
#include "toolkit/Text.h"

using namespace browser;
using browsertest::HostedBrowser;
using browsertest::PumpUntil;
using testsupport::SetRegistryString;

namespace {
using browsertest::WriteShellDdeRegistration;
// As in the callbacks test, the HRESULT of get_LocationURL is not checked.
std::wstring LocationOf(TEmbeddedWB& host) {
    toolkit::UniqueBstr url;
    host.DefaultInterface()->get_LocationURL(url.put());
    return url.str();
}

// A hidden window of this thread with its own class and procedure.
toolkit::UniqueWindow HiddenWindow(const std::string& className, WNDPROC procedure) {
    // The class is registered on every call; a repeat registration of the same name fails, and
    // CreateWindowExA uses the class already registered.
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = className.c_str();
    ::RegisterClassExA(&windowClass);
    // A WS_POPUP window of zero size without WS_VISIBLE stays hidden. It belongs to this thread,
    // so it only receives messages while this thread pumps.
    return toolkit::UniqueWindow(
        ::CreateWindowExA(0, className.c_str(), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr));
}

// A DDE client window of this thread that keeps what the server answers.
class Client {
public:
    // The window's user data points back at this Client so the static Proc can reach it. The
    // Client must therefore stay at the same address for the window's life.
    Client() : window_(HiddenWindow("CardbridgeTestDdeClient", Proc)) {
        ::SetWindowLongPtrA(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    HWND Handle() const { return window_.get(); }

    // Sends an initiation to window; the server that answered, or null.
    HWND Initiate(HWND window, const char* application, const char* topic) {
        // Tells Proc that an ACK arriving now answers the initiation and not an execute.
        initiating_ = true;
        server = nullptr;
        // The atoms can be deleted right after SendMessageA because it returns only once the
        // listener has handled the initiation, including any ACK it sent back to this window.
        ATOM applicationAtom = ::GlobalAddAtomA(application);
        ATOM topicAtom = ::GlobalAddAtomA(topic);
        ::SendMessageA(window, WM_DDE_INITIATE, reinterpret_cast<WPARAM>(Handle()),
                       MAKELPARAM(applicationAtom, topicAtom));
        ::GlobalDeleteAtom(applicationAtom);
        ::GlobalDeleteAtom(topicAtom);
        initiating_ = false;
        // Null when nobody answered, since server was reset at the start.
        return server;
    }
    // Posts a command to the server and waits for its acknowledgement.
    bool Execute(const std::string& command) { return ExecuteBlock(Block(command.c_str(), command.size() + 1)); }
    // The same with a block of commands as given, which it frees.
    bool ExecuteBlock(HGLOBAL commands) {
        // Waits for a new ACK and checks that the server handed back this very block handle before
        // freeing it. The result is the ACK status bit 0x8000, which is set on a positive
        // acknowledgement.
        int acks = acknowledgements;
        Post(commands);
        EXPECT_TRUE(PumpUntil([&] { return acknowledgements > acks; }));
        EXPECT_EQ(commands, acknowledgedCommands);
        ::GlobalFree(commands);
        return lastStatus & 0x8000;
    }
    // Posts a block of commands to the server, without waiting.
    void Post(HGLOBAL commands) {
        ::PostMessageA(server, WM_DDE_EXECUTE, reinterpret_cast<WPARAM>(Handle()),
                       ::PackDDElParam(WM_DDE_EXECUTE, 0, reinterpret_cast<UINT_PTR>(commands)));
    }
    // A block of commands holding exactly these bytes.
    static HGLOBAL Block(const void* bytes, size_t size) {
        // The terminating zero is included when Execute passes command.size() + 1.
        HGLOBAL commands = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
        std::memcpy(::GlobalLock(commands), bytes, size);
        ::GlobalUnlock(commands);
        return commands;
    }

    // Set by the answering ACK and used as the target of Post and terminations. A test may set it
    // by hand to aim a second client at the same server.
    HWND server = nullptr;
    std::string answeredApplication, answeredTopic;
    int acknowledgements = 0;
    // Status word of the latest ACK that answered an execute.
    UINT_PTR lastStatus = 0;
    HGLOBAL acknowledgedCommands = nullptr;
    // Counts WM_DDE_TERMINATE messages, from any sender.
    int terminations = 0;

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        // self is null until the constructor stores the pointer, so messages sent during window
        // creation go straight to DefWindowProcA.
        auto* self = reinterpret_cast<Client*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        // An ACK to an initiation carries plain application and topic atoms, which the client must
        // delete. Later ACKs carry a packed lParam that is unpacked and freed.
        if (self && message == WM_DDE_ACK && self->initiating_) {
            self->server = reinterpret_cast<HWND>(wParam);
            char text[64] = {};
            ::GlobalGetAtomNameA(LOWORD(lParam), text, sizeof text);
            self->answeredApplication = text;
            ::GlobalGetAtomNameA(HIWORD(lParam), text, sizeof text);
            self->answeredTopic = text;
            ::GlobalDeleteAtom(LOWORD(lParam));
            ::GlobalDeleteAtom(HIWORD(lParam));
            return 0;
        }
        if (self && message == WM_DDE_ACK) {
            UINT_PTR status = 0, commands = 0;
            ::UnpackDDElParam(WM_DDE_ACK, lParam, &status, &commands);
            ::FreeDDElParam(WM_DDE_ACK, lParam);
            self->lastStatus = status;
            self->acknowledgedCommands = reinterpret_cast<HGLOBAL>(commands);
            ++self->acknowledgements;
            return 0;
        }
        // A counted termination still falls through to DefWindowProcA.
        if (self && message == WM_DDE_TERMINATE) ++self->terminations;
        return ::DefWindowProcA(hwnd, message, wParam, lParam);
    }

    toolkit::UniqueWindow window_;
    bool initiating_ = false;
};
}  // namespace

namespace {
// A window of this thread that answers every initiation, as any DDE server may.
class Responder {
private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_DDE_INITIATE) return ::DefWindowProcA(hwnd, message, wParam, lParam);
        // The answer carries atoms of its own, which the client deletes.
        char application[64] = {}, topic[64] = {};
        ::GlobalGetAtomNameA(LOWORD(lParam), application, sizeof application);
        ::GlobalGetAtomNameA(HIWORD(lParam), topic, sizeof topic);
        ::SendMessageA(reinterpret_cast<HWND>(wParam), WM_DDE_ACK, reinterpret_cast<WPARAM>(hwnd),
                       MAKELPARAM(::GlobalAddAtomA(application), ::GlobalAddAtomA(topic)));
        return 0;
    }

    // Uses a class name different from the client's, so each window keeps its own procedure.
    toolkit::UniqueWindow window_ = HiddenWindow("CardbridgeTestDdeResponder", Proc);
};

// The number of this process's windows that answer another process's broadcast initiation.
DWORD AnswersToAnotherProcess() {
    // The child's exit code is taken as the number of windows that answered. A timeout after 20
    // seconds fails the EXPECT, but the exit code is still returned.
    testsupport::ChildProcess client(testsupport::BinPath("ddeinitiate.exe") + " " +
                                     std::to_string(::GetCurrentProcessId()) + " IExplore WWW_OpenURL");
    EXPECT_TRUE(client.Wait(20000));
    return client.ExitCode();
}
}  // namespace

TEST(EmbeddedWBDde, InitiationFromAnotherProcessIsNeverAnswered) {
    HostedBrowser hosted(WriteShellDdeRegistration);
    hosted.host->EnableDDE = true;
    // The host's listener leaves the other process unanswered, even with DDE enabled.
    EXPECT_EQ(0u, AnswersToAnotherProcess());
    // The same client does see an answer, from a window that gives one.
    Responder responder;
    // A window of this process that does answer is counted, which shows that the child can see
    // answers at all.
    EXPECT_EQ(1u, AnswersToAnotherProcess());
}

TEST(EmbeddedWBDde, OwnThreadIsAnsweredForTheConfiguredPairsWhenEnabled) {
    HostedBrowser hosted(WriteShellDdeRegistration);
    // Initiations go to the listener window, but an answer names the host's own window as the
    // server.
    HWND listener = hosted.host->DdeListenerWindowHandle();
    Client client;
    // Before EnableDDE is set, not even a configured pair is answered.
    EXPECT_EQ(nullptr, client.Initiate(listener, "IExplore", "WWW_OpenURL"));
    hosted.host->EnableDDE = true;
    struct Case {
        const char* application;
        const char* topic;
        bool answered;
    } cases[] = {
        {"IExplore", "WWW_OpenURL", true},
        {"folders", "appproperties", true},
        {"IExplore", "AppProperties", false},
        {"Other", "WWW_OpenURL", false},
        {"IExplore", "", false},
    };
    for (const Case& c : cases) {
        HWND server = client.Initiate(listener, c.application, c.topic);
        EXPECT_EQ(c.answered ? hosted.host->Handle() : nullptr, server) << c.application << " " << c.topic;
        if (!server) continue;
        // Atom names compare without case; the table keeps the first spelling.
        EXPECT_EQ(0, ::lstrcmpiA(c.application, client.answeredApplication.c_str()));
        EXPECT_EQ(0, ::lstrcmpiA(c.topic, client.answeredTopic.c_str()));
    }
}

TEST(EmbeddedWBDde, HtmlFileConversationNavigatesAndTerminates) {
    HostedBrowser hosted(WriteShellDdeRegistration);
    hosted.host->EnableDDE = true;
    Client client;
    ASSERT_NE(nullptr, client.Initiate(hosted.host->DdeListenerWindowHandle(), "IExplore", "WWW_OpenURL"));
    // The address comes first and in quotes, followed by the shell's other comma-separated fields.
    EXPECT_TRUE(client.Execute("\"about:from-dde\",,-1,0,,,,"));
    EXPECT_TRUE(PumpUntil([&] { return LocationOf(*hosted.host) == L"about:from-dde"; }));
    ::PostMessageA(client.server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client.Handle()), 0);
    EXPECT_TRUE(PumpUntil([&] { return client.terminations == 1; }));
}

TEST(EmbeddedWBDde, CommandsAreTakenOnlyFromThePartner) {
    HostedBrowser hosted(WriteShellDdeRegistration);
    hosted.host->EnableDDE = true;
    Client client, stranger;
    ASSERT_NE(nullptr, client.Initiate(hosted.host->DdeListenerWindowHandle(), "IExplore", "WWW_OpenURL"));
    LONG navigations = hosted.Record().navigations;

    // A window outside the conversation posts to the host: nothing is done or answered,
    // and its termination does not end the conversation.
    stranger.server = client.server;
    // 15 bytes hold the 14 characters of "about:stranger" and its terminating zero.
    HGLOBAL strange = Client::Block("about:stranger", 15);
    stranger.Post(strange);
    ::PostMessageA(client.server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(stranger.Handle()), 0);
    // Had the stranger's termination ended the conversation, this execute would get no ACK. Only
    // the partner's navigation is added to the count.
    EXPECT_TRUE(client.Execute("about:partner"));
    EXPECT_EQ(navigations + 1, hosted.Record().navigations);
    EXPECT_EQ(0, stranger.acknowledgements + stranger.terminations);
    ::GlobalFree(strange);
}

TEST(EmbeddedWBDde, ACommandIsReadOnlyWithinItsBlock) {
    HostedBrowser hosted(WriteShellDdeRegistration);
    hosted.host->EnableDDE = true;
    Client client;
    ASSERT_NE(nullptr, client.Initiate(hosted.host->DdeListenerWindowHandle(), "IExplore", "WWW_OpenURL"));
    // A block without a terminating zero, with other bytes right after it: cut down from
    // a larger one, which leaves those bytes in place.
    HGLOBAL unterminated = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, 4096);
    // The block is filled with 'x' and then shrunk to exactly the address length with no zero. The
    // 'x' bytes that remain past it would be picked up by a reader that runs on to a zero.
    std::memset(::GlobalLock(unterminated), 'x', 4096);
    ::GlobalUnlock(unterminated);
    const std::string address = "about:exactly-this";
    unterminated = ::GlobalReAlloc(unterminated, address.size(), GMEM_MOVEABLE);
    std::memcpy(::GlobalLock(unterminated), address.data(), address.size());
    ::GlobalUnlock(unterminated);
    EXPECT_TRUE(client.ExecuteBlock(unterminated));
    // On failure, the location is printed to show any extra characters that were read.
    EXPECT_TRUE(PumpUntil([&] { return LocationOf(*hosted.host) == L"about:exactly-this"; }))
        << toolkit::NarrowText(LocationOf(*hosted.host));
}

TEST(EmbeddedWBDde, FolderConversationViewsTheFolderAndRefusesUnknownCommands) {
    HostedBrowser hosted(WriteShellDdeRegistration);
    hosted.host->EnableDDE = true;
    Client client;
    ASSERT_NE(nullptr, client.Initiate(hosted.host->DdeListenerWindowHandle(), "Folders", "AppProperties"));
    // ":0:0" gives no shared item list, so the quoted path is the one viewed.
    EXPECT_TRUE(client.Execute("[ViewFolder(\"C:\\windows\", :0:0, 1)]"));
    EXPECT_TRUE(PumpUntil([&] { return LocationOf(*hosted.host) == L"C:\\windows"; }));
    // An unknown command gets a negative ACK.
    EXPECT_FALSE(client.Execute("[Unknown(\"C:\\\")]"));

    // Without a path the shell's item list is shown, handed over in shared memory.
    using AllocShared = HANDLE(WINAPI*)(const void*, DWORD, DWORD);
    using FreeShared = BOOL(WINAPI*)(HANDLE, DWORD);
    HMODULE shlwapi = ::GetModuleHandleA("shlwapi.dll");
    ASSERT_NE(nullptr, shlwapi);
    auto allocShared = reinterpret_cast<AllocShared>(::GetProcAddress(shlwapi, MAKEINTRESOURCEA(7)));
    auto freeShared = reinterpret_cast<FreeShared>(::GetProcAddress(shlwapi, MAKEINTRESOURCEA(10)));
    ASSERT_TRUE(allocShared && freeShared);
    LPITEMIDLIST items = ::ILCreateFromPathA("C:\\windows\\system32");
    DWORD process = ::GetCurrentProcessId();
    // The item list is copied into shared memory for this process. The handle and the process ID
    // then go into the command as ":handle:process".
    HANDLE shared = allocShared(items, ::ILGetSize(items), process);
    ::ILFree(items);
    ASSERT_NE(nullptr, shared);
    // For example, handle 123 in process 456 gives ":123:456".
    std::string itemList = ":" + std::to_string(reinterpret_cast<UINT_PTR>(shared)) + ":" + std::to_string(process);
    EXPECT_TRUE(client.Execute("[ViewFolder(\"\", " + itemList + ", 1)]"));
    EXPECT_TRUE(PumpUntil([&] { return LocationOf(*hosted.host) == L"C:\\windows\\system32"; }));
    // The shared block is released only after the navigation has been seen.
    freeShared(shared, process);
}

// The explore and find commands start the shell's verbs; the scratch registry
// gives those verbs commands that leave a mark.
TEST(EmbeddedWBDde, ExploreAndFindStartTheShellVerbs) {
    testsupport::TempDir folder;
    // A path prefix: each verb's command echoes the path given for %1 into its own file,
    // marks-explore.txt or marks-find.txt.
    std::string marks = folder.Path() + "marks";
    HostedBrowser hosted([&] {
        WriteShellDdeRegistration();
        std::string command = "C:\\windows\\system32\\cmd.exe /c echo %1 ";
        SetRegistryString(HKEY_CLASSES_ROOT, "folder\\shell\\explore\\command", "",
                          command + "explored>\"" + marks + "-explore.txt\"");
        // Windows finds the verb under Directory, Wine under Folder.
        for (const char* type : {"Directory", "Folder"})
            SetRegistryString(HKEY_CLASSES_ROOT, std::string(type) + "\\shell\\find\\command", "",
                              command + "found>\"" + marks + "-find.txt\"");
    });
    // The settings are read; without their DDE the verbs run their commands.
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, "Folder\\shell\\explore\\ddeexec");
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, "Directory\\shell\\find\\ddeexec");
    hosted.host->EnableDDE = true;
    // Collects the text of any message box shown, and the end of the test expects none.
    browsertest::MessageBoxCatcher errors;
    Client client;
    ASSERT_NE(nullptr, client.Initiate(hosted.host->DdeListenerWindowHandle(), "Folders", "AppProperties"));
    // Drops the trailing separator that Path() carries, as the marks path built from it shows.
    std::string path = folder.Path().substr(0, folder.Path().size() - 1);
    EXPECT_TRUE(client.Execute("[ExploreFolder(\"" + path + "\", :0:0, 1)]"));
    EXPECT_TRUE(client.Execute("[FindFolder(\"" + path + "\", :0:0)]"));
    auto exists = [](const std::string& file) { return ::GetFileAttributesA(file.c_str()) != INVALID_FILE_ATTRIBUTES; };
    EXPECT_TRUE(PumpUntil([&] { return exists(marks + "-explore.txt") && exists(marks + "-find.txt"); }));
    EXPECT_EQ(std::vector<std::string>{}, errors.Texts());
}

TEST(EmbeddedWBDde, Navigate2TakesAShellItemList) {
    HostedBrowser hosted;
    LPITEMIDLIST items = ::ILCreateFromPathA("C:\\windows");
    ASSERT_NE(nullptr, items);
    UINT size = ::ILGetSize(items);
    toolkit::UniqueVariant address;
    // The item list is passed as a VT_UI1 SAFEARRAY of exactly ILGetSize bytes.
    address->vt = VT_ARRAY | VT_UI1;
    address->parray = ::SafeArrayCreateVector(VT_UI1, 0, size);
    void* data = nullptr;
    ASSERT_EQ(S_OK, ::SafeArrayAccessData(address->parray, &data));
    std::memcpy(data, items, size);
    ::SafeArrayUnaccessData(address->parray);
    ::ILFree(items);
    hosted.host->Navigate2(*address.get());
    EXPECT_TRUE(PumpUntil([&] { return LocationOf(*hosted.host) == L"C:\\windows"; }));
}

TEST(EmbeddedWBDde, CommandsAreTakenApart) {
    // A comma inside quotes stays part of its argument, and the quotes, brackets and parentheses
    // are stripped.
    DdeFolderCommand view = ParseDdeFolderCommand("[ViewFolder(\"C:\\My, Folder\", :123:456, 1)]");
    EXPECT_EQ("ViewFolder", view.name);
    EXPECT_EQ((std::vector<std::string>{"C:\\My, Folder", ":123:456", "1"}), view.arguments);
    // A command without parentheses has no arguments.
    EXPECT_TRUE(ParseDdeFolderCommand("[Bare]").arguments.empty());
    struct Case {
        const char* command;
        const char* address;
    } cases[] = {
        {"\"http://a.example/x,y\",,-1,0,,,,", "http://a.example/x,y"},
        {"http://a.example/,,-1", "http://a.example/"},
        {"  \"file:///C:/page.html\"", "file:///C:/page.html"},
        {"about:blank", "about:blank"},
    };
    // The address is the first comma-separated field, with leading spaces dropped and surrounding
    // quotes removed. A comma inside the quotes stays part of the address.
    for (const Case& c : cases) EXPECT_EQ(c.address, DdeHtmlFileAddress(c.command)) << c.command;
}

// The conversion run in-process, with the stand-in browser, agent and RoboForm,
// on a scratch registry. The tests play the relay themselves (FillRelayedPage);
// their passcards' "GoFill" verb starts a program that opens nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "browser/BrowserModule.h"
#include "browser/DdeListenerWindow.h"
#include "converter/CardbridgeUnit.h"
#include "support/FaultyRegistry.h"
#include "support/RegistrySnapshot.h"
#include "support/ScratchRegistry.h"
#include "support/TempDir.h"
#include "support/World.h"
#include "testworld/browser/StandInBrowser.h"
#include "toolkit/Application.h"
#include "toolkit/Error.h"
#include "toolkit/Form.h"

namespace {

using converter::PasscardOutcome;
using converter::SelectionList;
using converter::TCardbridge;
using testsupport::RegistryKeyExists;
using testsupport::RegistryValue;

constexpr char kBackupKey[] = "Software\\Redaviruv\\Cardbridge\\DefaultSettings";
constexpr char kHttpShell[] = "Software\\Classes\\http\\shell";
// The program's verb in the user's own layer of classes: there while a run's takeover is in force.
constexpr char kProgramVerb[] = "Software\\Classes\\http\\shell\\Cardbridge";

class Converter : public ::testing::Test {
protected:
    explicit Converter(bool withAgent = true, UINT pageTimeout = converter::kPageTimeout) {
        if (withAgent) InstallAgent();
        testsupport::SetRegistryString(HKEY_CLASSES_ROOT, ".card", "", "Test.Card");
        testsupport::SetRegistryString(HKEY_CLASSES_ROOT, "Test.Card\\shell\\GoFill\\command", "",
                                       "C:\\windows\\system32\\cmd.exe /c rem \"%1\"");
        testsupport::SetRegistryString(HKEY_LOCAL_MACHINE, kHttpShell, "", "open");
        // As on Windows today, the program may read the machine's keys but not write them.
        registryLayer_.RefuseWritesUnder(HKEY_LOCAL_MACHINE);
        frame_ = std::make_unique<TCardbridge>(&form_, registryLayer_, pageTimeout);
        frame_->Handle();
        frame_->SetOnPasscardDone([this](TCardbridge& sender, std::int32_t index, PasscardOutcome outcome) {
            EXPECT_EQ(frame_.get(), &sender);
            EXPECT_TRUE(sender.Converting());
            events_.push_back("passcard " + std::to_string(index) +
                              (outcome == PasscardOutcome::Converted
                                   ? " saved"
                                   : " failed: " + converter::NotConvertedReason(outcome)));
        });
        frame_->SetOnConversionDone([this](TCardbridge& sender) {
            EXPECT_FALSE(sender.Converting());
            navigationsAtDone_ = Record().navigations;
            events_.push_back(std::string("done, registration ") +
                              (RegistryKeyExists(HKEY_CURRENT_USER, kProgramVerb) ? "in force" : "restored"));
        });
        ProcessFor(300);  // the about page of the construction
    }

    static void InstallAgent() {
        testsupport::SetRegistryString(
            HKEY_LOCAL_MACHINE, std::string(testsupport::kHelperObjectsKey) + "\\" + testsupport::kAgentClsid, "", "");
    }

    // A passcard file of the run whose page RoboForm fills when relayed.
    std::string Passcard(const std::string& name, const std::string& address) {
        return dir_.Write(name, "URL3:ver1:" + address + "\x01\r\nlogin=alice\r\npassword=s3cret\r\n");
    }

    // What RoboForm's verb would have recorded before the relay of this passcard.
    static void VerbReceived(const std::string& passcard) {
        testsupport::SetRegistryString(HKEY_CURRENT_USER, testsupport::WorldKey("RoboForm"), "LastPasscard", passcard);
    }

    // The relay of the passcard's own address, as RoboForm opens it.
    void Relay(const std::string& passcard) {
        VerbReceived(passcard);
        frame_->FillRelayedPage(TCardbridge::ReadPasscardUrl(passcard));
    }

    // Handles messages for the given time.
    static void ProcessFor(DWORD milliseconds) {
        DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < milliseconds) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            toolkit::Application::Instance().ProcessMessages();
        }
    }

    // Handles messages until the events reach count; false after a generous wait.
    bool AwaitEvents(size_t count) {
        DWORD start = ::GetTickCount();
        while (events_.size() < count) {
            if (::GetTickCount() - start > 20000) return false;
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            toolkit::Application::Instance().ProcessMessages();
        }
        return true;
    }

    Microsoft::WRL::ComPtr<ITestBrowser> StandIn() {
        Microsoft::WRL::ComPtr<ITestBrowser> browser;
        EXPECT_HRESULT_SUCCEEDED(frame_->Browser().DefaultInterface().As(&browser));
        return browser;
    }

    BrowserRecord Record() {
        BrowserRecord record{};
        StandIn()->GetRecord(&record);
        return record;
    }

    std::wstring LocationUrl() {
        toolkit::UniqueBstr url;
        frame_->Browser().DefaultInterface()->get_LocationURL(url.put());
        return url.str();
    }

    static std::string Card(const std::string& name) {
        return testsupport::ReadFileText(std::string(testsupport::kCardsFolder) + "\\" + name + ".txt");
    }

    testsupport::ScratchRegistry registry_;
    testsupport::FaultyRegistry registryLayer_;
    testsupport::TempDir dir_;
    toolkit::Form form_{"TConverterTestForm"};
    std::unique_ptr<TCardbridge> frame_;
    std::vector<std::string> events_;
    LONG navigationsAtDone_ = -1;
};

class ConverterWithoutAgent : public Converter {
protected:
    ConverterWithoutAgent() : Converter(false) {}
};

// Long enough for a page's capture delay and the checks after it, short enough to wait for.
constexpr UINT kShortPageTimeout = 8000;

class ConverterWithShortTimeout : public Converter {
protected:
    ConverterWithShortTimeout() : Converter(true, kShortPageTimeout) {}
};

TEST_F(Converter, FindsItsPartnersOnceAndShowsTheAboutPage) {
    EXPECT_TRUE(frame_->IsRoboFormInstalled());
    EXPECT_TRUE(frame_->IsAgentInstalled());
    EXPECT_TRUE(frame_->IsAgentRunning());
    EXPECT_FALSE(frame_->Converting());
    EXPECT_EQ(L"about:<HTML><font size=\"-1\" color=\"#999999\">Cardbridge</font></HTML>", LocationUrl());
    EXPECT_EQ(0x10, Record().ambientDownloadControl);

    testsupport::SetRegistryValue(HKEY_CURRENT_USER, testsupport::WorldKey("Agent"), "Running", REG_DWORD,
                                  std::string(4, '\0'));
    EXPECT_TRUE(frame_->IsAgentInstalled());
    EXPECT_FALSE(frame_->IsAgentRunning()) << "asked anew at every call";
}

TEST_F(Converter, InterfaceThreadMasksEveryFloatingPointException) {
    EXPECT_FALSE(frame_->Browser().fpExceptions());
    EXPECT_EQ(0x3F, browser::BrowserModule::CurrentFpuControlWord() & 0x3F);
    volatile double zero = 0.0;
    EXPECT_TRUE(std::isinf(1.0 / zero)) << "a division by zero yields infinity instead of ending the program";
}

TEST_F(Converter, FrameIsNeverSmallerThan200By130) {
    auto windowSize = [this] {
        RECT window;
        ::GetWindowRect(frame_->Handle(), &window);
        return SIZE{window.right - window.left, window.bottom - window.top};
    };
    frame_->SetBounds(0, 0, 50, 40);
    EXPECT_EQ(200, windowSize().cx);
    EXPECT_EQ(130, windowSize().cy);
    ::SetWindowPos(frame_->Handle(), nullptr, 0, 0, 10, 500, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(200, windowSize().cx);
    EXPECT_EQ(500, windowSize().cy);
    frame_->SetBounds(0, 0, 222, 131);
    EXPECT_EQ(222, windowSize().cx);
    EXPECT_EQ(131, windowSize().cy);
}

TEST_F(ConverterWithoutAgent, RefusesToStartAndLeavesTheRegistryAlone) {
    EXPECT_FALSE(frame_->IsAgentInstalled());
    EXPECT_FALSE(frame_->IsAgentRunning());
    SelectionList paths{{Passcard("Bank.card", "http://shop.example/login"), 0}};
    EXPECT_FALSE(frame_->StartConversion(paths));
    EXPECT_FALSE(frame_->Converting());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kBackupKey));
    InstallAgent();
    EXPECT_FALSE(frame_->IsAgentInstalled()) << "the agent is looked for once, at construction";
}

TEST_F(Converter, RefusesWhileTheAgentIsNotRunning) {
    testsupport::SetRegistryValue(HKEY_CURRENT_USER, testsupport::WorldKey("Agent"), "Running", REG_DWORD,
                                  std::string(4, '\0'));
    SelectionList paths{{Passcard("Bank.card", "http://shop.example/login"), 0}};
    EXPECT_FALSE(frame_->StartConversion(paths));
    EXPECT_FALSE(frame_->Converting());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kBackupKey));
}

TEST_F(Converter, EmptyListEndsInsideTheStart) {
    SelectionList paths;
    LONG navigations = Record().navigations;
    EXPECT_TRUE(frame_->StartConversion(paths));
    EXPECT_EQ(std::vector<std::string>{"done, registration restored"}, events_);
    EXPECT_EQ(navigations + 1, navigationsAtDone_) << "the about page is asked for before the completion";
    ProcessFor(300);
    EXPECT_EQ(L"about:<HTML><font size=\"-1\" color=\"#999999\">Cardbridge</font></HTML>", LocationUrl());
    EXPECT_FALSE(frame_->Converting());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Redaviruv")) << "nothing of the run stays";
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kProgramVerb));
}

// A whole run as a standard user: every write to the machine's keys refused.
TEST_F(Converter, OnePasscardFromVerbToCard) {
    const std::string machine = testsupport::RegistryTreeText(HKEY_LOCAL_MACHINE, "");
    std::string bank = Passcard("Bank.card", "http://shop.example/login");
    SelectionList paths{{bank, 7}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    EXPECT_TRUE(frame_->Converting());
    EXPECT_EQ(std::string("Cardbridge", 11), RegistryValue(HKEY_CURRENT_USER, kHttpShell, "").second);

    Relay(bank);
    ASSERT_TRUE(AwaitEvents(2));
    EXPECT_EQ((std::vector<std::string>{"passcard 0 saved", "done, registration restored"}), events_);
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kProgramVerb));
    EXPECT_EQ("Bank.RoboForm\r\nhttp://shop.example/login\r\nlogin=alice\r\npassword=s3cret\r\n",
              Card("Bank.RoboForm"));
    ProcessFor(300);
    EXPECT_EQ(L"about:<HTML><font size=\"-1\" color=\"#999999\">Cardbridge</font></HTML>", LocationUrl());
}

// The run tells which passcard it waits for, in list order, each before its result.
TEST_F(Converter, EachPasscardIsAnnouncedAsWaitedForBeforeItsResult) {
    frame_->SetOnPasscardWaiting([this](TCardbridge& sender, std::int32_t index) {
        EXPECT_EQ(frame_.get(), &sender);
        EXPECT_TRUE(sender.Converting());
        events_.push_back("waiting " + std::to_string(index));
    });
    std::string first = Passcard("first.card", "http://shop.example/login");
    std::string second = Passcard("second.card", "http://shop.example/login");
    SelectionList paths{{first, 5}, {second, 2}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    EXPECT_EQ(std::vector<std::string>{"waiting 0"}, events_);
    Relay(first);
    ASSERT_TRUE(AwaitEvents(3));
    Relay(second);
    ASSERT_TRUE(AwaitEvents(5));
    EXPECT_EQ((std::vector<std::string>{"waiting 0", "passcard 0 saved", "waiting 1", "passcard 1 saved",
                                        "done, registration restored"}),
              events_);
}

// The shell says at once that the verb cannot run: the passcard gets its report
// then and there, and the run goes on with the next.
TEST_F(Converter, APasscardWhoseVerbCannotStartIsReportedAtOnce) {
    frame_->SetOnPasscardWaiting(
        [this](TCardbridge&, std::int32_t index) { events_.push_back("waiting " + std::to_string(index)); });
    std::string folder = dir_.Path() + "folder.card";
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    std::string good = Passcard("good.card", "http://shop.example/login");
    SelectionList paths{{dir_.Path() + "gone.card", 0},
                        {folder, 1},
                        {dir_.Write("unhandled.other", "URL3:ver1:http://shop.example/login"), 2},
                        {good, 3}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    const std::string notOpened = " failed: the passcard could not be opened";
    EXPECT_EQ((std::vector<std::string>{"waiting 0", "passcard 0" + notOpened, "waiting 1", "passcard 1" + notOpened,
                                        "waiting 2", "passcard 2" + notOpened, "waiting 3"}),
              events_);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, kProgramVerb)) << "the last one waits for its page";
    Relay(good);
    ASSERT_TRUE(AwaitEvents(9));
    EXPECT_EQ("passcard 3 saved", events_[7]);
    EXPECT_EQ("done, registration restored", events_[8]);
}

// A passcard whose address would open in another program than the run's (or
// nowhere) is reported at once: the run does not wait for a page that cannot come.
TEST_F(Converter, APasscardWhoseAddressIsNotAWebPageIsReportedAtOnce) {
    frame_->SetOnPasscardWaiting(
        [this](TCardbridge&, std::int32_t index) { events_.push_back("waiting " + std::to_string(index)); });
    std::string good = Passcard("good.card", "http://shop.example/login");
    SelectionList paths{{Passcard("ftp.card", "ftp://files.example/"), 0},
                        {Passcard("mail.card", "mailto:alice@example.com"), 1},
                        {Passcard("empty.card", ""), 2},
                        {good, 3}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    const std::string notAPage = " failed: its address is not a web page";
    EXPECT_EQ((std::vector<std::string>{"waiting 0", "passcard 0" + notAPage, "waiting 1", "passcard 1" + notAPage,
                                        "waiting 2", "passcard 2" + notAPage, "waiting 3"}),
              events_);
    Relay(good);
    ASSERT_TRUE(AwaitEvents(9));
    EXPECT_EQ("passcard 3 saved", events_[7]);
    EXPECT_EQ("done, registration restored", events_[8]);
}

// A page that never arrives ends its passcard's wait at the time-out, and the
// run goes on. The page that was on its way, arriving after that, is not taken
// for the next passcard's: only that passcard's own page is captured as its card.
TEST_F(ConverterWithShortTimeout, APageArrivingAfterItsTimeOutIsNotCaptured) {
    std::string late = Passcard("Late.card", "http://late.example/login");
    std::string next = Passcard("Next.card", "http://next.example/login");
    SelectionList paths{{late, 0}, {next, 1}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    DWORD started = ::GetTickCount();
    StandIn()->HoldCompletion(TRUE);  // its page loads, but takes its time to complete
    Relay(late);
    DWORD start = ::GetTickCount();
    while (events_.empty() && ::GetTickCount() - start < kShortPageTimeout + 20000) ProcessFor(50);
    ASSERT_EQ(std::vector<std::string>{"passcard 0 failed: its page never arrived"}, events_);
    EXPECT_GE(::GetTickCount() - started, kShortPageTimeout - 100) << "the wait ended early";
    EXPECT_TRUE(frame_->Converting());

    StandIn()->HoldCompletion(FALSE);  // whatever the browser still had to complete does so now
    ProcessFor(3600);
    EXPECT_EQ(std::vector<std::string>{"passcard 0 failed: its page never arrived"}, events_)
        << "nothing captured for the next passcard before its own page";
    EXPECT_EQ(L"about:<HTML><font size=\"-1\" color=\"#999999\">Cardbridge</font></HTML>", LocationUrl());

    Relay(next);
    ASSERT_TRUE(AwaitEvents(3));
    EXPECT_EQ((std::vector<std::string>{"passcard 0 failed: its page never arrived", "passcard 1 saved",
                                        "done, registration restored"}),
              events_);
    EXPECT_EQ("Next.RoboForm\r\nhttp://next.example/login\r\nlogin=alice\r\npassword=s3cret\r\n",
              Card("Next.RoboForm"));
    EXPECT_EQ("", Card("Late.RoboForm"));
}

// A Stop handled while the verb is on its way (here by the handler told of the
// wait, on Windows also inside the shell's own message loop) ends the run there:
// no verb goes out after it and no report follows it.
TEST_F(Converter, NothingFollowsAStopWhileTheVerbIsOnItsWay) {
    frame_->SetOnPasscardWaiting([this](TCardbridge& sender, std::int32_t index) {
        events_.push_back("waiting " + std::to_string(index));
        sender.StopConversion();
    });
    SelectionList paths{{dir_.Path() + "gone.card", 0}, {dir_.Path() + "gone too.card", 1}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    EXPECT_EQ(std::vector<std::string>{"waiting 0"}, events_);
    EXPECT_FALSE(frame_->Converting());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kProgramVerb));
}

// A Stop taken inside the shell's own call of the verb (here while it looks
// for the verb's DDE server, before it finds it cannot start the verb's
// program) ends the run there: the failed verb is not reported after it.
TEST_F(Converter, NothingFollowsAStopTakenWhileTheShellStartsTheVerb) {
    const std::string verb = "Test.Talking\\shell\\GoFill";
    testsupport::SetRegistryString(HKEY_CLASSES_ROOT, ".talking", "", "Test.Talking");
    testsupport::SetRegistryString(HKEY_CLASSES_ROOT, verb + "\\command", "", "C:\\nowhere\\none.exe \"%1\"");
    testsupport::SetRegistryString(HKEY_CLASSES_ROOT, verb + "\\ddeexec", "", "[GoFill(\"%1\")]");
    testsupport::SetRegistryString(HKEY_CLASSES_ROOT, verb + "\\ddeexec\\application", "", "CardbridgeTestServer");
    testsupport::SetRegistryString(HKEY_CLASSES_ROOT, verb + "\\ddeexec\\topic", "", "System");
    // Asked, as every top-level window is, when the shell looks for the verb's server.
    browser::DdeListenerWindow listener([this](HWND, ATOM, ATOM) {
        if (frame_->Converting()) {
            events_.push_back("stopped");
            frame_->StopConversion();
        }
        return false;
    });
    SelectionList paths{{Passcard("Shop.talking", "http://shop.example/"), 0}, {dir_.Path() + "gone.card", 1}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    EXPECT_EQ(std::vector<std::string>{"stopped"}, events_);
    EXPECT_FALSE(frame_->Converting());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kProgramVerb));
}

// However many fail, the run ends inside the start as a finished run does.
TEST_F(Converter, ALongListOfPasscardsWhoseVerbsCannotStartEndsInsideTheStart) {
    SelectionList paths;
    for (int i = 0; i < 20000; ++i) paths.push_back({dir_.Path() + "gone" + std::to_string(i) + ".card", i});
    ASSERT_TRUE(frame_->StartConversion(paths));
    EXPECT_FALSE(frame_->Converting());
    ASSERT_EQ(paths.size() + 1, events_.size());
    for (size_t i = 0; i < paths.size(); ++i)
        ASSERT_EQ("passcard " + std::to_string(i) + " failed: the passcard could not be opened", events_[i]);
    EXPECT_EQ("done, registration restored", events_.back());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kProgramVerb));
}

TEST_F(Converter, CardsAreNamedAfterPasscardsInAnyLanguage) {
    const std::string names[] = {"Сбербанк", "微博", "Ωmega"};
    SelectionList paths;
    for (const std::string& name : names)
        paths.push_back({Passcard(name + ".card", "http://shop.example/login"), static_cast<int>(paths.size())});
    ASSERT_TRUE(frame_->StartConversion(paths));
    for (size_t at = 0; at < paths.size(); ++at) {
        Relay(paths[at].path);
        ASSERT_TRUE(AwaitEvents(at + 1)) << names[at];
    }
    ASSERT_TRUE(AwaitEvents(4));
    EXPECT_EQ((std::vector<std::string>{"passcard 0 saved", "passcard 1 saved", "passcard 2 saved",
                                        "done, registration restored"}),
              events_);
    for (const std::string& name : names)
        EXPECT_EQ(name + ".RoboForm\r\nhttp://shop.example/login\r\nlogin=alice\r\npassword=s3cret\r\n",
                  Card(name + ".RoboForm"))
            << name;
}

TEST_F(Converter, AFailedSaveIsReportedAndTheRunGoesOn) {
    testsupport::SetRegistryString(HKEY_CURRENT_USER, testsupport::WorldKey("Agent"), "FailSave", "first.RoboForm");
    std::string first = Passcard("first.card", "http://shop.example/login");
    std::string second = Passcard("second.card", "http://shop.example/login");
    SelectionList paths{{first, 0}, {second, 1}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    Relay(first);
    ASSERT_TRUE(AwaitEvents(1));
    Relay(second);
    ASSERT_TRUE(AwaitEvents(3));
    EXPECT_EQ((std::vector<std::string>{"passcard 0 failed: the form card was not saved", "passcard 1 saved",
                                        "done, registration restored"}),
              events_);
}

// The agent's answer to a save is the passcard's reported success; the card it
// saved holds the name the converter gave it and the page RoboForm filled.
TEST_F(Converter, TheAgentsAnswerIsThePasscardsSuccess) {
    struct Case {
        const char* failSave;
        bool saved;
    } cases[] = {{"", true}, {"*", false}, {"Other.RoboForm", true}};
    std::string shop = Passcard("Shop.card", "http://shop.example/login");
    SelectionList paths{{shop, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failSave);
        testsupport::SetRegistryString(HKEY_CURRENT_USER, testsupport::WorldKey("Agent"), "FailSave", c.failSave);
        ::DeleteFileA((std::string(testsupport::kCardsFolder) + "\\Shop.RoboForm.txt").c_str());
        events_.clear();
        ASSERT_TRUE(frame_->StartConversion(paths));
        Relay(shop);
        ASSERT_TRUE(AwaitEvents(2));
        EXPECT_EQ(c.saved ? "passcard 0 saved" : "passcard 0 failed: the form card was not saved", events_[0]);
        EXPECT_EQ(c.saved ? "Shop.RoboForm\r\nhttp://shop.example/login\r\nlogin=alice\r\npassword=s3cret\r\n" : "",
                  Card("Shop.RoboForm"));
    }
}

TEST_F(Converter, CaptureComesOnceThreeSecondsAfterTheFirstTopLevelCompletion) {
    SelectionList paths{{Passcard("Twice.card", "http://shop.example/login"), 0}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    DWORD firstLoad = ::GetTickCount();
    frame_->Browser().Navigate(L"http://shop.example/login");
    ProcessFor(1000);
    frame_->Browser().Navigate(L"http://shop.example/login");
    ASSERT_TRUE(AwaitEvents(1));
    DWORD captured = ::GetTickCount() - firstLoad;
    EXPECT_GE(captured, 2900u);
    EXPECT_LT(captured, 3900u) << "the second completion must not restart the delay";
    ASSERT_TRUE(AwaitEvents(2));
    EXPECT_EQ("passcard 0 saved", events_[0]);
}

TEST_F(Converter, FrameCompletionsAndIdleCompletionsNeverCapture) {
    frame_->Browser().Navigate(L"http://shop.example/login");
    ProcessFor(500);  // completed while idle: ignored
    SelectionList paths{{Passcard("Framed.card", "http://shop.example/login"), 0}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    StandIn()->AddFrameCompletion(L"http://frames.example/inner");
    ProcessFor(3600);
    EXPECT_TRUE(events_.empty());
    frame_->Browser().Navigate(L"http://frames.example/");  // frames complete first, then the page
    ASSERT_TRUE(AwaitEvents(2));
    EXPECT_EQ("passcard 0 saved", events_[0]);
}

TEST_F(Converter, StopWhileWaitingEndsTheRunSilently) {
    std::string bank = Passcard("Stopped.card", "http://shop.example/login");
    SelectionList paths{{bank, 0}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    frame_->StopConversion();
    EXPECT_FALSE(frame_->Converting());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kProgramVerb));
    Relay(bank);  // ignored: no fill, no load
    frame_->Browser().Navigate(L"http://shop.example/login");
    ProcessFor(3600);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ("", Card("Stopped.RoboForm"));
    frame_->StopConversion();  // idle: nothing
    EXPECT_TRUE(events_.empty());
}

TEST_F(Converter, StopDuringTheCaptureDelayDropsTheCapture) {
    std::string bank = Passcard("Dropped.card", "http://shop.example/login");
    SelectionList paths{{bank, 0}};
    // The frame's own handler runs first; then the page has completed while
    // converting, which arms the capture.
    DWORD armed = 0;
    auto frameHandler = frame_->Browser().OnDocumentComplete;
    frame_->Browser().OnDocumentComplete = [&](browser::TWebBrowser& sender, IDispatch* pDisp, VARIANT& URL) {
        frameHandler(sender, pDisp, URL);
        if (frame_->Converting()) armed = ::GetTickCount();
    };
    ASSERT_TRUE(frame_->StartConversion(paths));
    Relay(bank);
    DWORD start = ::GetTickCount();
    while (!armed && ::GetTickCount() - start < 20000) ProcessFor(20);
    ASSERT_NE(0u, armed);
    ASSERT_LT(::GetTickCount() - armed, 2000u) << "stopped well inside the delay";
    frame_->StopConversion();
    ProcessFor(3000);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ("", Card("Dropped.RoboForm"));
}

TEST_F(Converter, StopWhileIdleWritesNothing) {
    auto registry = [] {
        return testsupport::RegistryTreeText(HKEY_LOCAL_MACHINE, "") +
               testsupport::RegistryTreeText(HKEY_CURRENT_USER, "") +
               testsupport::RegistryTreeText(HKEY_CLASSES_ROOT, "");
    };
    std::string before = registry();
    frame_->StopConversion();
    EXPECT_EQ(before, registry()) << "before any run";

    SelectionList paths;
    ASSERT_TRUE(frame_->StartConversion(paths));
    EXPECT_EQ(std::vector<std::string>{"done, registration restored"}, events_);
    // Another browser registers itself after the run; a restore now would undo that.
    testsupport::SetRegistryString(HKEY_CURRENT_USER, kHttpShell, "", "elsewhere");
    std::string afterRun = registry();
    frame_->StopConversion();
    EXPECT_EQ(afterRun, registry()) << "after a finished run";
}

TEST_F(Converter, NewWindowsAreAlwaysRefused) {
    StandIn()->AskForNewWindow(L"http://popup.example/");
    ProcessFor(300);
    EXPECT_TRUE(Record().newWindowCancelled);
    SelectionList paths{{Passcard("Popup.card", "http://shop.example/login"), 0}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    StandIn()->AskForNewWindow(L"http://popup.example/");
    ProcessFor(300);
    EXPECT_TRUE(Record().newWindowCancelled);
    EXPECT_EQ(2, Record().newWindowRequests);
    frame_->StopConversion();
}

TEST_F(Converter, RelayWithoutRoboFormFailsWithAnError) {
    SelectionList paths{{Passcard("NoRoboForm.card", "http://shop.example/login"), 0}};
    ASSERT_TRUE(frame_->StartConversion(paths));
    VerbReceived(dir_.Path() + "missing.card");  // RoboForm cannot read it: its GoFill fails
    EXPECT_THROW(frame_->FillRelayedPage("http://shop.example/login"), toolkit::Error);
    EXPECT_TRUE(frame_->Converting());
    frame_->StopConversion();
}

// A takeover that raises leaves no run behind: nothing is taken over, no page
// is captured, and a later Stop touches nothing.
TEST_F(Converter, AFailedTakeoverPutsBackAndTheRunNeverBegins) {
    testsupport::SetRegistryValue(HKEY_LOCAL_MACHINE, "Software\\Classes\\https\\shell", "", REG_DWORD,
                                  std::string(4, '\1'));
    std::string bank = Passcard("Untaken.card", "http://shop.example/login");
    SelectionList paths{{bank, 0}};
    try {
        frame_->StartConversion(paths);
        FAIL() << "no error";
    } catch (const toolkit::Error& error) {
        EXPECT_STREQ("Invalid data type for ''", error.what());
    }
    EXPECT_FALSE(frame_->Converting());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kHttpShell));

    Relay(bank);  // a late relay fills nothing, a page completing arms nothing
    frame_->Browser().Navigate(L"http://shop.example/login");
    ProcessFor(3600);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ("", Card("Untaken.RoboForm"));

    testsupport::SetRegistryString(HKEY_CURRENT_USER, kHttpShell, "", "Cardbridge");  // as if still taken over
    frame_->StopConversion();
    EXPECT_EQ(std::string("Cardbridge", 11), RegistryValue(HKEY_CURRENT_USER, kHttpShell, "").second);
}

}  // namespace

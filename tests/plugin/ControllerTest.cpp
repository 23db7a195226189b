// The plug-in library driven as the suite's client host drives it: loaded by path, GetController,
// the work center and the notification event stored, Execute with the host array, the window shown,
// hidden, driven and closed through the controller's operations, against the reference suite in
// process and over TCP.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dispatch.h"
#include "platform/Exceptions.h"
#include "platform/Library.h"
#include "plugin/DLLController.h"
#include "suite/ServerProcess.h"
#include "suite/SuiteFixture.h"
#include "support/SuiteMachine.h"
#include "ui/Forms.h"
#include "ui/ScriptedDriver.h"
#include "ui/UIDriver.h"

// Records the notifications the controller raises.
class TNotifyRecorder : public ui::TObject {
    // Registers the recorder with the UI class system, so TDLLNotifyEvent::Of can bind its member
    // function below.
    UI_CLASS(TNotifyRecorder, ui::TObject)
  public:
    // The codes in the order the controller raised them; the tests compare the whole vector, so a
    // missing, extra or reordered notification fails them.
    std::vector<int> Codes;
    // The controller argument is ignored; only the code is kept.
    void Notified(std::int32_t code, TDLLBaseController*) { Codes.push_back(code); }
};
// The folder of the built suite modules, where the server program is started from.
std::filesystem::path suitetest::SuiteBinDir() {
    return SUITE_BIN_DIR;
}

UI_IMPLEMENT_CLASS(TNotifyRecorder)
void TNotifyRecorder::DefineClass(ui::TClassBuilder<TNotifyRecorder>&) {}

namespace {

using plat::Variant;

// The tests' plug-in library, loaded once for the process (its classes stay registered).
struct TTestPlugin {
    TGetControllerProc GetController = nullptr;
    // The arguments are (controller class, window class): true assigns a class and false clears
    // it. The fixture's destructor restores both, because the library stays loaded for the whole
    // process.
    void (*AssignClasses)(bool, bool) = nullptr;
    // Null restores the option level's own server class. Any other text is named as the window's
    // server, an empty one included.
    void (*ServerClass)(const char*) = nullptr;
};

const TTestPlugin& Plugin() {
    // The function-local static loads the library on the first call only. If the initialiser
    // throws, it has not finished, so the next call tries to load again.
    static const TTestPlugin plugin = [] {
        const std::filesystem::path file = std::filesystem::path(SUITE_BIN_DIR) / "testplugin" / "Gltb07C.so";
        const plat::HMODULE module = plat::LoadLibrary(plat::Machine::Current().WindowsPath(file));
        if (!module) throw std::runtime_error("cannot load " + file.string());
        TTestPlugin p;
        p.GetController = plat::GetProcAddressAs<TGetControllerProc>(module, "GetController");
        p.AssignClasses = plat::GetProcAddressAs<void (*)(bool, bool)>(module, "GltTestAssignClasses");
        p.ServerClass = plat::GetProcAddressAs<void (*)(const char*)>(module, "GltTestServerClass");
        return p;
    }();
    return plugin;
}

// Wraps the values in a variant array, the argument shape that Execute, Run and RunAction take.
Variant HostArray(std::vector<Variant> values) {
    return plat::VarArrayOf(std::move(values));
}

// The five elements are user, company, database, a window handle of 0 and a fifth element.
// HostArraysOfTheWrongShape shows that without the fifth element Execute returns -1 and "E;000038"
// is shown.
Variant FullHostArray() {
    return HostArray({Variant("DS"), Variant("01"), Variant("KRVDEMO01"), Variant(0), Variant("extra")});
}

class Controller : public ::testing::Test {
  protected:
    // The default profile runs the suite in process. RemoteController passes a profile with a
    // server address instead.
    explicit Controller(const testsupport::SuiteProfile& profile = {}) : suite_(SUITE_BIN_DIR, profile) {
        Plugin();
        // Every test starts with an empty dialog log, since DialogTexts and the dialog checks read
        // every record so far.
        ui::ClearDialogLog();
        workCenter_ = plat::CreateOleObject("WardenWorkCenter.Manager");
        // The same user, company and database that FullHostArray later hands to Execute.
        workCenter_.Call("Login", "DS", "01", "KRVDEMO01");
    }
    ~Controller() override {
        // A test that changed the class variables or the server class would otherwise leave them
        // changed for the next test in the same process.
        Plugin().AssignClasses(true, true);
        Plugin().ServerClass(nullptr);
    }

    // A new controller with the work center and the notification event stored.
    std::unique_ptr<TDLLBaseController, void (*)(TDLLBaseController*)> NewController() {
        // This throws plat::Exception while the controller class is cleared, as the first test
        // shows.
        TDLLBaseController* controller = Plugin().GetController();
        controller->WorkCenter = workCenter_;
        // Every notification of this controller lands in recorder_.Codes.
        controller->OnNotify = TDLLNotifyEvent::Of<&TNotifyRecorder::Notified>(&recorder_);
        // The deleter frees the controller through Free rather than delete.
        // DestroyingTheControllerClosesTheWindowFirst shows that this closes an open window first.
        return {controller, [](TDLLBaseController* c) { c->Free(); }};
    }

    // The message-box texts shown so far.
    static std::vector<std::string> DialogTexts() {
        std::vector<std::string> texts;
        for (const auto& record : ui::DialogLog())
            texts.push_back(record.Text);
        return texts;
    }

    testsupport::SuiteMachine suite_;
    Variant workCenter_;
    TNotifyRecorder recorder_;
};

// With the controller class cleared, GetController throws. With only the window class cleared, a
// controller exists but Execute throws, leaving it empty and raising no notification.
TEST_F(Controller, EntryAndExecuteRefuseUnassignedClassVariables) {
    Plugin().AssignClasses(false, true);
    try {
        Plugin().GetController();
        FAIL() << "GetController without a controller class";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(std::string(e.what()),
                  "KRV DLL Internal Error :\rNot Assign \"DLLControllerClass\" varible");
    }
    Plugin().AssignClasses(true, false);
    auto controller = NewController();
    try {
        controller->Execute(FullHostArray());
        FAIL() << "Execute without a window class";
    } catch (const plat::Exception& e) {
        EXPECT_EQ(std::string(e.what()), "KRV DLL Internal Error :\rNot Assign \"frmBaseGeneClass\" varible");
    }
    EXPECT_TRUE(controller->IsEmpty());
    EXPECT_TRUE(recorder_.Codes.empty());
}

// Without a window, each query falls back. The version text stays as passed, visibility and handle
// are 0, Run, RunAction and GetInfo return -1, and ShowModalWindow gives integer 2. Only
// NotifyHost raises a notification, with code 320.
TEST_F(Controller, OperationsWithoutAWindow) {
    auto controller = NewController();
    std::u16string version = u"untouched";
    controller->GetVersionText(version);
    EXPECT_EQ(version, u"untouched");
    EXPECT_EQ(controller->GetVisible(), 0);
    EXPECT_EQ(controller->GetHandle(), 0u);
    EXPECT_EQ(controller->Run(HostArray({Variant(1), Variant(1)})), -1);
    EXPECT_EQ(controller->RunAction(5, 0, Variant(1)), -1);
    Variant info("untouched");
    EXPECT_EQ(controller->GetInfo(info), -1);
    Variant modal;
    controller->ShowModalWindow(modal);
    EXPECT_EQ(modal.Type(), plat::varInteger);
    EXPECT_EQ(modal.AsInteger(), 2);
    EXPECT_TRUE(controller->IsEmpty());
    controller->CloseWindow();
    controller->NotifyHost();
    EXPECT_EQ(recorder_.Codes, std::vector<int>{320});
}

// The codes trace the window's life: 256 once Execute succeeds, 272 on showing, 288 on hiding and
// 304 on closing.
TEST_F(Controller, WindowLifeRaisesNotificationsInOrder) {
    auto controller = NewController();
    ASSERT_EQ(controller->Execute(FullHostArray()), 0) << ::testing::PrintToString(DialogTexts());
    EXPECT_EQ(recorder_.Codes, std::vector<int>{256});
    EXPECT_FALSE(controller->IsEmpty());
    EXPECT_EQ(controller->GetVisible(), 0);  // initialised hidden

    Variant info;
    ASSERT_EQ(controller->GetInfo(info), 0);
    ASSERT_TRUE(info.IsArray());
    // Four elements, at indices 0 to 3.
    EXPECT_EQ(info.Array().LowBound(1), 0);
    EXPECT_EQ(info.Array().HighBound(1), 3);
    for (int i = 0; i <= 3; ++i)
        EXPECT_TRUE(info[i].IsString()) << i;
    EXPECT_EQ(info[0].AsString(), "DS");
    EXPECT_EQ(info[1].AsString(), "01");
    // Element 2 is the program ID, not the database that was passed in.
    EXPECT_EQ(info[2].AsString(), "GLTB07");
    // WorkCentersThatFail shows this element falls back to "GLTB07" without a validator; here only
    // its presence is checked.
    EXPECT_FALSE(info[3].AsString().empty());

    std::u16string version;
    controller->GetVersionText(version);
    EXPECT_EQ(version, u"870401-0.00.00");

    controller->SetVisible(plat::kVariantTrue);
    EXPECT_EQ(controller->GetVisible(), plat::kVariantTrue);
    EXPECT_NE(controller->GetHandle(), 0u);
    controller->SetVisible(plat::kVariantFalse);
    EXPECT_EQ(controller->GetVisible(), 0);
    controller->CloseWindow();
    EXPECT_EQ(recorder_.Codes, (std::vector<int>{256, 272, 288, 304}));
    EXPECT_TRUE(controller->IsEmpty());
    // A host close leaves result code 0; the Escape test below shows that the user cancelling
    // gives 2.
    EXPECT_EQ(controller->ResultCode, 0);
    // Once closed, the controller answers as in OperationsWithoutAWindow.
    EXPECT_EQ(controller->GetInfo(info), -1);
    EXPECT_TRUE(DialogTexts().empty()) << ::testing::PrintToString(DialogTexts());
}

TEST_F(Controller, SetVisibleRestoresAMinimisedWindow) {
    auto controller = NewController();
    ASSERT_EQ(controller->Execute(FullHostArray()), 0);
    controller->SetVisible(plat::kVariantTrue);
    auto* window = dynamic_cast<ui::TCustomForm*>(ui::FindControl(controller->GetHandle()));
    ASSERT_NE(window, nullptr);
    // The form is minimised directly. A second SetVisible(true) must then bring it back to normal
    // and make it the active form.
    window->SetWindowState(ui::wsMinimized);
    controller->SetVisible(plat::kVariantTrue);
    EXPECT_EQ(window->WindowState(), ui::wsNormal);
    EXPECT_EQ(ui::Screen->ActiveForm(), window);
}

TEST_F(Controller, TheUserClosingTheWindowLeavesTheControllerEmpty) {
    auto controller = NewController();
    ASSERT_EQ(controller->Execute(FullHostArray()), 0);
    controller->SetVisible(plat::kVariantTrue);
    ui::PressKey(ui::VK_ESCAPE);
    ui::Application->ProcessMessages();  // the freeing close is a posted message
    EXPECT_TRUE(controller->IsEmpty());
    EXPECT_EQ(recorder_.Codes, (std::vector<int>{256, 272, 304}));
    // Escape also reaches the Cancel button: from the option level on, the window is cancelled.
    EXPECT_EQ(controller->ResultCode, 2);
}

// Resetting the unique_ptr runs the Free deleter. A last code of 304 shows the window was closed
// during the controller's destruction.
TEST_F(Controller, DestroyingTheControllerClosesTheWindowFirst) {
    auto controller = NewController();
    ASSERT_EQ(controller->Execute(FullHostArray()), 0);
    controller.reset();
    ASSERT_FALSE(recorder_.Codes.empty());
    EXPECT_EQ(recorder_.Codes.back(), 304);
}

TEST_F(Controller, ASecondExecuteFailsAndDoesNotChainTheHooks) {
    auto controller = NewController();
    ASSERT_EQ(controller->Execute(FullHostArray()), 0);
    // The codes checked below still hold each notification once, so the failed second call added
    // no second set of handlers.
    EXPECT_EQ(controller->Execute(FullHostArray()), -1);  // already initialised
    controller->SetVisible(plat::kVariantTrue);
    controller->SetVisible(plat::kVariantFalse);
    controller->CloseWindow();
    EXPECT_EQ(recorder_.Codes, (std::vector<int>{256, 272, 288, 304}));
}

// Host arrays the window cannot work with: the Part's messages, never a crash.
TEST_F(Controller, HostArraysOfTheWrongShape) {
    struct Case {
        const char* name;
        Variant params;
        std::int32_t result;
        // When true, the case expects three messages, with the first shown twice.
        bool missingExtra;  // "E;000038" is shown
    };
    const Case cases[] = {
        {"five elements", FullHostArray(), 0, false},
        {"four elements", HostArray({Variant("DS"), Variant("01"), Variant("KRVDEMO01"), Variant(0)}), -1,
         true},
        {"three elements", HostArray({Variant("DS"), Variant("01"), Variant("KRVDEMO01")}), -1, true},
        {"no elements", HostArray({}), -1, true},
        {"null", Variant::Null(), -1, true},
        {"a text", Variant("DS"), -1, true},
        {"an array as user",
         HostArray({HostArray({Variant(1)}), Variant("01"), Variant("KRVDEMO01"), Variant(0), Variant()}), -1,
         false},
        {"a text as window handle",
         HostArray({Variant("DS"), Variant("01"), Variant("KRVDEMO01"), Variant("abc"), Variant()}), -1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, since DialogTexts and the code comparison read everything recorded
        // so far.
        ui::ClearDialogLog();
        recorder_.Codes.clear();
        ui::TScriptedDriver driver;
        // Three OK answers are queued, one for each message the missing-extra cases show.
        for (int i = 0; i < 3; ++i)
            driver.WhenMessage().Click("OK");
        auto controller = NewController();
        EXPECT_EQ(controller->Execute(c.params), c.result);
        ui::Application->ProcessMessages();  // a posted close after a fatal message
        const std::vector<std::string> texts = DialogTexts();
        if (c.missingExtra) {
            // Shown when found, again by the connection step, then the connection failure.
            ASSERT_EQ(texts.size(), 3u) << ::testing::PrintToString(texts);
            EXPECT_EQ(texts[0], texts[1]);
            EXPECT_TRUE(controller->IsEmpty());
            // Only Execute's 256 and the close's 304 appear, because the window was never shown.
            EXPECT_EQ(recorder_.Codes, (std::vector<int>{256, 304}));
        } else if (c.result == 0) {
            EXPECT_TRUE(texts.empty()) << ::testing::PrintToString(texts);
            EXPECT_FALSE(controller->IsEmpty());
        } else {
            EXPECT_TRUE(texts.empty()) << ::testing::PrintToString(texts);  // recorded, not shown
            EXPECT_FALSE(controller->IsEmpty());                            // hidden until the host closes it
        }
    }
}

// A window that cannot reach its server: the exception's text is recorded, "E;000006" is shown and
// the window closes.
TEST_F(Controller, WithoutAServerTheWindowCannotConnect) {
    // Both an empty class and an unregistered one fail. The empty text is not null, so
    // GltTestServerClass keeps it as the server name instead of restoring the default.
    for (const char* serverClass : {"", "Nobody.HasThisClass"}) {
        SCOPED_TRACE(serverClass);
        ui::ClearDialogLog();
        recorder_.Codes.clear();
        Plugin().ServerClass(serverClass);
        ui::TScriptedDriver driver;
        // One OK is queued for the single error message.
        driver.WhenMessage().Click("OK");
        auto controller = NewController();
        EXPECT_EQ(controller->Execute(FullHostArray()), -1);
        ui::Application->ProcessMessages();
        ASSERT_EQ(ui::DialogLog().size(), 1u);
        EXPECT_EQ(ui::DialogLog()[0].Kind, ui::mtError);
        EXPECT_TRUE(controller->IsEmpty());
        EXPECT_EQ(recorder_.Codes, (std::vector<int>{256, 304}));
    }
}

// Work centers that fail: without one the version call fails and the window cannot work (nothing is
// shown, the host closes it); one whose services fail leaves them out silently and the window works,
// named by its program ID.
TEST_F(Controller, WorkCentersThatFail) {
    auto controller = NewController();
    // An empty variant replaces the work center.
    controller->WorkCenter = Variant();
    EXPECT_EQ(controller->Execute(FullHostArray()), -1);
    // Execute fails, but the controller is not empty; the window stays until CloseWindow, which
    // still raises 304.
    EXPECT_FALSE(controller->IsEmpty());
    EXPECT_TRUE(ui::DialogLog().empty());
    controller->CloseWindow();
    EXPECT_EQ(recorder_.Codes, (std::vector<int>{256, 304}));

    // A dispatch object whose first five methods forward to the real work center with the same
    // arguments, and whose three service methods always throw.
    auto failing = std::make_shared<plat::DynamicDispatch>("FailingWorkCenter");
    const Variant real = workCenter_;
    for (const char* name : {"GetMessage", "VersionType", "ProductID", "GetFileList", "CallHelp"})
        failing->On(name, [real, name](plat::DispArgs& a) {
            std::vector<Variant> args;
            for (int i = 0; i < a.Count(); ++i)
                args.push_back(a[i]);
            return plat::OleInvoke(real, name, plat::DispatchKind::Method, args);
        });
    for (const char* name : {"Com_Counter", "Com_Validator", "Com_F2Window"})
        failing->On(name,
                    [](plat::DispArgs&) -> Variant { throw plat::EOleException("the service is down"); });
    auto second = NewController();
    second->WorkCenter = Variant(plat::DispatchPtr(failing));
    ASSERT_EQ(second->Execute(FullHostArray()), 0);
    Variant info;
    ASSERT_EQ(second->GetInfo(info), 0);
    EXPECT_EQ(info[3].AsString(), "GLTB07");  // no validator: the program's name is its ID
    second->SetVisible(plat::kVariantTrue);
    second->CloseWindow();
    EXPECT_TRUE(ui::DialogLog().empty());
}

// Run and RunAction take the same action shape. With an unknown control in the value set, code 4
// returns -1 silently, code 9 returns 0 and shows one message, and code 5 with a known control
// runs silently.
TEST_F(Controller, RunHandsElementOneAndRunActionTheValueItself) {
    auto controller = NewController();
    ASSERT_EQ(controller->Execute(FullHostArray()), 0);
    // A value set naming a control the window does not have: "W;000014".
    const Variant badSet =
        HostArray({HostArray({HostArray({Variant("x"), Variant("edNothing")})}), HostArray({Variant("1")})});
    const Variant goodSet =
        HostArray({HostArray({HostArray({Variant("x"), Variant("ed01")})}), HostArray({Variant("1")})});
    // An action is [0, [true, set]], and a set is [[[x, control name]], [value]].
    auto action = [](const Variant& set) { return HostArray({Variant(0), HostArray({Variant(true), set})}); };

    EXPECT_EQ(controller->RunAction(4, 0, action(badSet)), -1);
    EXPECT_TRUE(ui::DialogLog().empty());

    ui::TScriptedDriver driver;
    // One OK is queued for the message that code 9 raises below.
    driver.WhenMessage().Click("OK");
    EXPECT_EQ(controller->RunAction(5, 0, action(goodSet)), 0);
    EXPECT_TRUE(ui::DialogLog().empty());
    EXPECT_EQ(controller->RunAction(9, 0, action(badSet)), 0);
    EXPECT_EQ(ui::DialogLog().size(), 1u);

    // Another OK is queued for the message that Run's bad set raises.
    driver.WhenMessage().Click("OK");
    // Run takes element 1 of its argument as the action.
    EXPECT_EQ(controller->Run(HostArray({Variant("ignored"), action(badSet)})), 0);
    EXPECT_EQ(ui::DialogLog().size(), 2u);
    EXPECT_EQ(controller->Run(HostArray({Variant("ignored"), action(goodSet)})), 0);
    EXPECT_EQ(ui::DialogLog().size(), 2u);
    // Run needs an array argument; null or a text gives -1.
    EXPECT_EQ(controller->Run(Variant::Null()), -1);
    EXPECT_EQ(controller->Run(Variant("not an array")), -1);
}

// The same window against the application server program over TCP.
class RemoteController : public Controller {
  protected:
    RemoteController() : Controller(Profile()) {}
    static testsupport::SuiteProfile Profile() {
        testsupport::SuiteProfile p;
        p.ServerAddress = "localhost";
        return p;
    }
};

TEST_F(RemoteController, ConnectsToTheServerProgramAndSurvivesItsEnd) {
    // Port 0 lets the server pick a free port. Port() reads it back, and the client profile
    // written with it is what the window connects to.
    auto server = std::make_unique<suitetest::ServerProcess>(
        suite_.Temp().Root(), std::vector<std::string>{"--address", "127.0.0.1", "--port", "0", "--data",
                                                       suite_.DataFolder().string()});
    testsupport::SuiteProfile profile = Profile();
    profile.ServerPort = server->Port();
    suite_.WriteClientProfile(profile);

    auto controller = NewController();
    ASSERT_EQ(controller->Execute(FullHostArray()), 0) << ::testing::PrintToString(DialogTexts());
    controller->SetVisible(plat::kVariantTrue);
    EXPECT_EQ(recorder_.Codes, (std::vector<int>{256, 272}));

    // The server program stops while the window is open: the window stays usable and closes
    // cleanly.
    server->Signal(SIGTERM);
    // The process object is destroyed right after the signal, so the window outlives the server.
    server.reset();
    ui::PressKey(ui::VK_F1);
    controller->CloseWindow();
    // After the server's end, closing still raises only 304, after the earlier 256 and 272.
    EXPECT_EQ(recorder_.Codes, (std::vector<int>{256, 272, 304}));
}

}  // namespace

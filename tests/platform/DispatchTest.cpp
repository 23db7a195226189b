/*
 * Tests how a Variant holding a dispatch object reaches its methods and properties by name, and
 * how the class registry turns a prog ID into an object. Counter builds its name table once, in
 * DefineDispatch, and each call through Variant::Call, Get, Set or Invoke is looked up in that
 * table. Errors raised inside a method reach the caller as EOleException, while bad names and bad
 * targets raise EOleError or EVariantInvalidOpError. The registry tests register factories and
 * unregister them again so that later tests start without them, and the exception tests check
 * class names and ancestry by string.
 */
#include <gtest/gtest.h>

#include "platform/Dispatch.h"
#include "platform/SysUtils.h"
#include "support/TempMachine.h"

using namespace plat;

namespace {

// A small automation class exposing a method with a by-reference argument and a property.
class Counter : public AutoObject<Counter> {
  public:
    // Registers each member under the name that callers use. "ReadOnly" is given only a getter, so
    // setting it must fail, which the failure test checks.
    static void DefineDispatch(DispatchTable<Counter>& t) {
        t.Method("Add", &Counter::Add)
            .Method("Fail", &Counter::Fail)
            .Method("FillOut", &Counter::FillOut)
            .Property("Total", &Counter::GetTotal, &Counter::SetTotal)
            .Property("ReadOnly", &Counter::GetTotal);
    }
    // Adds one or two integers to the running total and returns the new total. For example,
    // Call("Add", 2) gives 2, and then Call("ADD", 3, 4) gives 2 + 3 + 4 = 9.
    Variant Add(DispArgs& a) {
        // Allows one or two arguments. The failure test expects zero or three arguments to reach
        // the caller as EOleException.
        a.Require(1, 2);
        total_ += a[0].AsInteger() + a.Optional(1, 0).AsInteger();
        return total_;
    }
    // Throws a plain conversion error. The caller is expected to see it as an EOleException that
    // keeps this message and takes DispatchClassName as its source.
    Variant Fail(DispArgs&) { throw EConvertError("cannot count that"); }
    Variant FillOut(DispArgs& a) {
        a.Require(2);
        // Assigning to an argument changes the caller's vector element, so Invoke's args[1] holds
        // the array after the call.
        a[1] = VarArrayOf({a[0], "row"});  // a by-reference result
        return true;
    }
    Variant GetTotal() { return total_; }
    void SetTotal(const Variant& v) { total_ = v.AsInteger(); }
    // This name becomes the Source of an EOleException raised by any method of this object.
    std::string DispatchClassName() const override { return "Counter"; }

  private:
    int total_ = 0;
};

// Method names are looked up without regard to case, and a property can be read either through Get
// or through a method call of the same name.
TEST(Dispatch, CallsByNameIgnoringCase) {
    Variant c(std::make_shared<Counter>());
    EXPECT_EQ(c.Call("Add", 2).AsInteger(), 2);
    EXPECT_EQ(c.Call("ADD", 3, 4).AsInteger(), 9);
    EXPECT_EQ(c.Get("total").AsInteger(), 9);
    c.Set("Total", 100);
    EXPECT_EQ(c.Call("Total").AsInteger(), 100);  // a method call reaches a property getter
}

TEST(Dispatch, ByReferenceArgumentsComeBack) {
    Variant c(std::make_shared<Counter>());
    // The second element starts empty and is filled in by FillOut through its reference.
    std::vector<Variant> args{"key", Variant()};
    EXPECT_TRUE(c.Invoke("FillOut", args).AsBoolean());
    ASSERT_TRUE(args[1].IsArray());
    EXPECT_EQ(args[1][0].AsString(), "key");
    EXPECT_EQ(args[1][1].AsString(), "row");
}

// An error thrown by the method, a wrong argument count, an unknown name and a write to a property
// without a setter each reach the caller as an exception.
TEST(Dispatch, FailuresReachTheCallerAsOleExceptions) {
    Variant c(std::make_shared<Counter>());
    try {
        c.Call("Fail");
        FAIL() << "no exception";
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), "cannot count that");
        EXPECT_EQ(e.Source(), "Counter");
    }
    EXPECT_THROW(c.Call("Add"), EOleException);           // too few arguments
    EXPECT_THROW(c.Call("Add", 1, 2, 3), EOleException);  // too many
    try {
        c.Call("NoSuchMethod");
        FAIL() << "no exception";
    } catch (const EOleError& e) {
        // The message names the missing member exactly as the caller spelled it.
        EXPECT_EQ(e.Message(), "Method 'NoSuchMethod' not supported by automation object");
    }
    EXPECT_THROW(c.Set("ReadOnly", 1), EOleError);
}

// An empty Variant, an integer and a null DispatchPtr have no object to call, so each raises
// EVariantInvalidOpError. A null DispatchPtr also counts as clear.
TEST(Dispatch, CallsOnVariantsWithoutAnObject) {
    EXPECT_THROW(Variant().Call("Anything"), EVariantInvalidOpError);
    EXPECT_THROW(Variant(5).Get("X"), EVariantInvalidOpError);
    EXPECT_THROW(Variant(DispatchPtr()).Call("X"), EVariantInvalidOpError);
    EXPECT_TRUE(VarIsClear(Variant(DispatchPtr())));
}

TEST(Dispatch, DynamicObjects) {
    auto obj = std::make_shared<DynamicDispatch>("Echo");
    // Optional(0) is called without a default, so the call returns the first argument if one is
    // given.
    obj->On("Echo", [](DispArgs& a) { return a.Optional(0); });
    Variant v(obj);
    EXPECT_EQ(v.Call("echo", "hi").AsString(), "hi");
    EXPECT_THROW(v.Call("Other"), EOleError);
}

// The TempMachine gives the test its own machine. Prog IDs are matched without regard to case, and
// every CreateOleObject calls the factory again.
TEST(ClassRegistry, InProcessClassesAndUnknownProgIDs) {
    testsupport::TempMachine machine;
    RegisterOleClass("Test.Counter", [] { return std::make_shared<Counter>(); });
    Variant a = CreateOleObject("test.counter");
    Variant b = CreateOleObject("Test.Counter");
    a.Call("Add", 5);
    EXPECT_EQ(b.Get("Total").AsInteger(), 0);  // each creation is a new object
    UnregisterOleClass("Test.Counter");
    EXPECT_FALSE(IsOleClassRegistered("Test.Counter"));

    // After unregistering, the prog ID fails in the same way as an empty ID, an unknown one or one
    // containing a backslash.
    for (const char* id : {"Test.Counter", "", "No.Such.Class", "Bad\\Id"}) {
        try {
            CreateOleObject(id);
            FAIL() << id;
        } catch (const EOleSysError& e) {
            EXPECT_EQ(e.Message(), "Invalid class string") << id;
        }
    }
}

TEST(ClassRegistry, FactoryFailuresAndEmptyObjects) {
    // A factory that throws reaches the caller as an EOleException with its message, and a factory
    // that returns nullptr raises EOleSysError.
    RegisterOleClass("Test.Broken", []() -> DispatchPtr { throw Exception("no licence"); });
    RegisterOleClass("Test.Nothing", []() -> DispatchPtr { return nullptr; });
    try {
        CreateOleObject("Test.Broken");
        FAIL();
    } catch (const EOleException& e) {
        EXPECT_EQ(e.Message(), "no licence");
    }
    EXPECT_THROW(CreateOleObject("Test.Nothing"), EOleSysError);
    // Unregistering at the end keeps these prog IDs away from later tests, because no TempMachine
    // scopes them here.
    UnregisterOleClass("Test.Broken");
    UnregisterOleClass("Test.Nothing");
}

#ifdef PLAT_TEST_LIB_DIR
TEST(ClassRegistry, ClassesFromRegisteredLibraries) {
    testsupport::TempMachine machine;
    const std::string libDir = machine.Machine().WindowsPath(PLAT_TEST_LIB_DIR);
    // Writes registry text in which backslashes inside a quoted value are doubled. That is why the
    // folder path goes through StringReplaceAll after a trailing backslash is added for the file
    // name.
    machine.WriteRegistry(
        "[HKEY_CLASSES_ROOT\\PlatTest.Echo\\InprocServer32]\n@=\"" +
        StringReplaceAll(IncludeTrailingBackslash(libDir), "\\", "\\\\") +
        "TestOleServer.dll\"\n"
        "[HKEY_CLASSES_ROOT\\PlatTest.Missing\\InprocServer32]\n@=\"C:\\\\nowhere\\\\x.dll\"\n");
    Variant echo = CreateOleObject("PlatTest.Echo");
    ASSERT_TRUE(echo.IsDispatch());
    EXPECT_EQ(echo.Call("Anything", "ping")[0].AsString(), "ping");
    // A registered library file that does not exist and a prog ID with no key at all both raise
    // EOleSysError.
    EXPECT_THROW(CreateOleObject("PlatTest.Missing"), EOleSysError);
    EXPECT_THROW(CreateOleObject("PlatTest.Unregistered"), EOleSysError);
}
#endif

TEST(Exceptions, ClassNamesAndAncestry) {
    EOleException ole("x");
    EXPECT_STREQ(ole.ClassName(), "EOleException");
    EXPECT_TRUE(ole.InheritsFrom("EOleError"));
    // Ancestry goes up past the library's own classes to the name "exception".
    EXPECT_TRUE(ole.InheritsFrom("exception"));
    EXPECT_FALSE(ole.InheritsFrom("EConvertError"));
    EVariantTypeCastError cast("y");
    EXPECT_TRUE(cast.InheritsFrom("EVariantError"));
    EXPECT_EQ(ExceptionClassName(cast), "EVariantTypeCastError");
    // Builds an EDBEngineError from pairs of code and message. Errors is zero-based, so index 1 is
    // the second pair.
    EDBEngineError db("db", {{3, "first"}, {7, "second"}});
    EXPECT_EQ(db.ErrorCount(), 2);
    EXPECT_EQ(db.Errors(1).Message, "second");
    EXPECT_TRUE(db.InheritsFrom("EDatabaseError"));
    EWin32Error win("w", 5);
    EXPECT_EQ(win.ErrorCode(), 5u);
    EXPECT_TRUE(win.InheritsFrom("EOSError"));
    // ExceptionMessage also accepts standard library exceptions and returns their what() text.
    EXPECT_EQ(ExceptionMessage(std::runtime_error("std")), "std");
}

}  // namespace

// The exception classes of the platform. One hierarchy rooted at Exception, carrying a message (bytes
// in the program code page) and a class name; the classes are the ones the system's code raises,
// catches or tells apart.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

namespace plat {

class Exception : public std::exception {
  public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    ~Exception() override = default;

    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }

    // The class name as the platform reports it ("Exception", "EConvertError", ...).
    virtual const char* ClassName() const noexcept { return "Exception"; }
    // True when this exception's class is the named class or derives from it.
    bool InheritsFrom(const std::string& className) const;
    // The names of this class and its ancestors, the class itself first.
    virtual std::vector<const char*> ClassChain() const { return {"Exception"}; }

    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// Declares an exception class with its platform class name; the class inherits its parent's
// constructors and reports its ancestry for InheritsFrom.
#define PLAT_DECLARE_EXCEPTION(Name, Parent)                              \
    class Name : public Parent {                                          \
      public:                                                             \
        using Parent::Parent;                                             \
        const char* ClassName() const noexcept override { return #Name; } \
        std::vector<const char*> ClassChain() const override {            \
            auto chain = Parent::ClassChain();                            \
            chain.insert(chain.begin(), #Name);                           \
            return chain;                                                 \
        }                                                                 \
    }

PLAT_DECLARE_EXCEPTION(EAbort, Exception);
PLAT_DECLARE_EXCEPTION(EConvertError, Exception);
PLAT_DECLARE_EXCEPTION(EInvalidOperation, Exception);
PLAT_DECLARE_EXCEPTION(EInvalidCast, Exception);
PLAT_DECLARE_EXCEPTION(EInvalidPointer, Exception);
PLAT_DECLARE_EXCEPTION(EOutOfMemory, Exception);
PLAT_DECLARE_EXCEPTION(EAccessViolation, Exception);
PLAT_DECLARE_EXCEPTION(EIntError, Exception);
PLAT_DECLARE_EXCEPTION(EDivByZero, EIntError);
PLAT_DECLARE_EXCEPTION(ERangeError, EIntError);
PLAT_DECLARE_EXCEPTION(EIntOverflow, EIntError);
PLAT_DECLARE_EXCEPTION(EMathError, Exception);
PLAT_DECLARE_EXCEPTION(EZeroDivide, EMathError);
PLAT_DECLARE_EXCEPTION(EOverflow, EMathError);
PLAT_DECLARE_EXCEPTION(EListError, Exception);
PLAT_DECLARE_EXCEPTION(EStringListError, Exception);
PLAT_DECLARE_EXCEPTION(EComponentError, Exception);
PLAT_DECLARE_EXCEPTION(EFilerError, Exception);
PLAT_DECLARE_EXCEPTION(EReadError, EFilerError);
PLAT_DECLARE_EXCEPTION(EClassNotFound, EFilerError);
PLAT_DECLARE_EXCEPTION(EPropertyError, Exception);
PLAT_DECLARE_EXCEPTION(EStreamError, Exception);
PLAT_DECLARE_EXCEPTION(EFileStreamError, EStreamError);
PLAT_DECLARE_EXCEPTION(EFOpenError, EFileStreamError);
PLAT_DECLARE_EXCEPTION(EFCreateError, EFileStreamError);
PLAT_DECLARE_EXCEPTION(ERegistryException, Exception);
PLAT_DECLARE_EXCEPTION(EDatabaseError, Exception);
PLAT_DECLARE_EXCEPTION(ESocketConnectionError, Exception);
PLAT_DECLARE_EXCEPTION(EVariantError, Exception);
PLAT_DECLARE_EXCEPTION(EVariantTypeCastError, EVariantError);
PLAT_DECLARE_EXCEPTION(EVariantOverflowError, EVariantError);
PLAT_DECLARE_EXCEPTION(EVariantInvalidOpError, EVariantError);
PLAT_DECLARE_EXCEPTION(EVariantInvalidArgError, EVariantError);
PLAT_DECLARE_EXCEPTION(EVariantBadIndexError, EVariantError);
PLAT_DECLARE_EXCEPTION(EVariantNotAnArrayError, EVariantError);
PLAT_DECLARE_EXCEPTION(EVariantArrayCreateError, EVariantError);
PLAT_DECLARE_EXCEPTION(EOleError, Exception);

// An exception with an operating-system error code.
class EOSError : public Exception {
  public:
    EOSError(std::string message, std::uint32_t errorCode)
        : Exception(std::move(message)), errorCode_(errorCode) {}
    std::uint32_t ErrorCode() const noexcept { return errorCode_; }
    const char* ClassName() const noexcept override { return "EOSError"; }
    std::vector<const char*> ClassChain() const override { return {"EOSError", "Exception"}; }

  private:
    std::uint32_t errorCode_;
};
PLAT_DECLARE_EXCEPTION(EWin32Error, EOSError);

// An input/output error with its error code.
class EInOutError : public Exception {
  public:
    EInOutError(std::string message, int errorCode) : Exception(std::move(message)), errorCode_(errorCode) {}
    int ErrorCode() const noexcept { return errorCode_; }
    const char* ClassName() const noexcept override { return "EInOutError"; }
    std::vector<const char*> ClassChain() const override { return {"EInOutError", "Exception"}; }

  private:
    int errorCode_;
};

// A failed automation call at the system level (for example an unknown class string).
class EOleSysError : public EOleError {
  public:
    EOleSysError(std::string message, std::int32_t errorCode)
        : EOleError(std::move(message)), errorCode_(errorCode) {}
    std::int32_t ErrorCode() const noexcept { return errorCode_; }
    const char* ClassName() const noexcept override { return "EOleSysError"; }
    std::vector<const char*> ClassChain() const override {
        return {"EOleSysError", "EOleError", "Exception"};
    }

  private:
    std::int32_t errorCode_;
};

// An exception raised by the callee of an automation call, as the caller receives it.
class EOleException : public EOleSysError {
  public:
    EOleException(std::string message, std::int32_t errorCode = static_cast<std::int32_t>(0x80020009),
                  std::string source = {})
        : EOleSysError(std::move(message), errorCode), source_(std::move(source)) {}
    const std::string& Source() const noexcept { return source_; }
    const char* ClassName() const noexcept override { return "EOleException"; }
    std::vector<const char*> ClassChain() const override {
        return {"EOleException", "EOleSysError", "EOleError", "Exception"};
    }

  private:
    std::string source_;
};

// One error record of a database-engine error.
struct DBErrorRecord {
    int ErrorCode = 0;
    std::string Message;
};

// A database-engine error: a list of error records.
class EDBEngineError : public EDatabaseError {
  public:
    EDBEngineError(std::string message, std::vector<DBErrorRecord> errors)
        : EDatabaseError(std::move(message)), errors_(std::move(errors)) {}
    int ErrorCount() const noexcept { return static_cast<int>(errors_.size()); }
    const DBErrorRecord& Errors(int index) const { return errors_.at(static_cast<size_t>(index)); }
    const char* ClassName() const noexcept override { return "EDBEngineError"; }
    std::vector<const char*> ClassChain() const override {
        return {"EDBEngineError", "EDatabaseError", "Exception"};
    }

  private:
    std::vector<DBErrorRecord> errors_;
};

// Turns any exception caught as std::exception into the message text the platform would show.
std::string ExceptionMessage(const std::exception& e);
// The class name of any caught exception: the platform class name for plat::Exception, a fixed
// name for the standard exceptions.
std::string ExceptionClassName(const std::exception& e);

}  // namespace plat
